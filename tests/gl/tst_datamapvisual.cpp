// The data-map visual on a shown canvas: symbol sizes over the class breaks, the class of a value
// on a shared break, hidden classes and sites outside the view, the record of a picked cell, the
// selection cross, permanent and hover labels by label mode, and nothing zoomed out too far.
#include "support/DataMapVisualFixture.h"
#include "support/PropGeometry.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "layers/grids/VDM.h"
#include "layers/grids/ZDM.h"

#include <QTest>

#include <vtkActor.h>
#include <vtkCell.h>
#include <vtkDataArray.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkLookupTable.h>
#include <vtkMapper.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>

#include <cmath>
#include <memory>

using Values = QList<double>;
using Flags = QList<bool>;

namespace {

constexpr double kSymbolDepth = -20000.0;   // layer 1000
constexpr double kMarkerDepth = -19000.0;   // layer 1000 less 50

// The widths of the drawn squares in pixels at the symbols' height.
QList<double> squareWidths(vtkPolyData* data, double unitsPerPixel)
{
    QList<double> widths;
    for (vtkIdType j = 0; data && j < data->GetNumberOfCells(); ++j) {
        double bounds[6];
        data->GetCell(j)->GetBounds(bounds);
        widths << (bounds[1] - bounds[0]) / unitsPerPixel;
    }
    return widths;
}

} // namespace

class TestDataMapVisual : public QObject, public DataMapVisualFixture<ZDM, VDM>
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void symbolSizes_data();
    void symbolSizes();
    void classesAndFlags_data();
    void classesAndFlags();
    void pickedCellToRecord();
    void selectionCross_data();
    void selectionCross();
    void labelModes_data();
    void labelModes();
    void zoomedOutTooFar();

private:
    // The view centred on the origin with that many map units per pixel at the symbols' height.
    void view(double unitsPerPixel);
    // Sites at the map points with the values (as average, minimum and maximum), breaks 0, 50 and
    // 100 in red and blue, sizes "Small" to "Large".
    void placeSites(const QList<QPointF>& points, const Values& values);
};

void TestDataMapVisual::initTestCase()
{
    useBuildData();
}

void TestDataMapVisual::init()
{
    openDataMapCanvas();
    view(1.0);
}

void TestDataMapVisual::cleanup()
{
    closeDataMapCanvas();
}

void TestDataMapVisual::cleanupTestCase()
{
    forgetBuildData();
}

void TestDataMapVisual::view(double unitsPerPixel)
{
    centreView(0.0, 0.0, unitsPerPixel);
}

void TestDataMapVisual::placeSites(const QList<QPointF>& points, const Values& values)
{
    placeRecords(m_Data->m_Records, m_Data->m_SpanClasses, points, values,
                 [](int i) { return QString::number(100 + i); });
}

void TestDataMapVisual::symbolSizes_data()
{
    QTest::addColumn<int>("minIndex");
    QTest::addColumn<int>("maxIndex");
    QTest::addColumn<Values>("widths");     // of the values 0, 100 and 50, in pixels

    // Area linear in the value: the half-width of 50 is √((6² + 16²) / 2) ≈ 12.08 pixels.
    QTest::newRow("Small to Large") << 2 << 4 << Values { 12.0, 32.0, 2.0 * std::sqrt((36.0 + 256.0) / 2.0) };
    QTest::newRow("XXS to 5XL") << 0 << 9 << Values { 4.0, 128.0, 2.0 * std::sqrt((4.0 + 4096.0) / 2.0) };
    QTest::newRow("equal sizes") << 3 << 3 << Values { 16.0, 16.0, 16.0 };
}

void TestDataMapVisual::symbolSizes()
{
    QFETCH(int, minIndex);
    QFETCH(int, maxIndex);
    QFETCH(Values, widths);
    placeSites({ { -200.0, 0.0 }, { 0.0, 0.0 }, { 200.0, 0.0 } }, { 0.0, 100.0, 50.0 });
    m_Data->m_SpanClasses.m_MinSizeIndex = minIndex;
    m_Data->m_SpanClasses.m_MaxSizeIndex = maxIndex;
    VDM* visual = rebuild();
    QCOMPARE(visual->m_MainProps->GetNumberOfItems(), 1);
    const double s = m_Canvas->worldUnitsPerPixel(kSymbolDepth);
    const QList<double> seen = squareWidths(PropGeometry::first(visual->m_MainProps), s);
    QCOMPARE(seen.size(), widths.size());
    // The corners are single-precision points, so a width is exact only to about 1e-5 pixels.
    for (int i = 0; i < widths.size(); ++i)
        QVERIFY2(std::abs(seen.at(i) - widths.at(i)) < 1e-3, qPrintable(QString::number(seen.at(i))));
}

void TestDataMapVisual::classesAndFlags_data()
{
    QTest::addColumn<Values>("values");
    QTest::addColumn<Flags>("classVisible");
    QTest::addColumn<Values>("scalars");    // class of each drawn square
    QTest::addColumn<Flags>("drawn");
    QTest::addColumn<Flags>("inVisibleClass");
    QTest::addColumn<Flags>("outside");

    // The last site lies outside the view in every row.
    QTest::newRow("a shared break takes the lower class")
        << Values { 50.0, 50.000001, 0.0, 20.0 } << Flags { true, true, true } << Values { 0, 1, 0 }
        << Flags { true, true, true, false } << Flags { true, true, true, true }
        << Flags { false, false, false, true };
    QTest::newRow("a hidden class is neither drawn nor listed")
        << Values { 10.0, 70.0, 90.0, 70.0 } << Flags { false, true, true } << Values { 1, 1 }
        << Flags { false, true, true, false } << Flags { false, true, true, true }
        << Flags { false, false, false, true };
    QTest::newRow("above the last break and below the first")
        << Values { 100.5, -1.0, 100.0, 5.0 } << Flags { true, true, true } << Values { 1 }
        << Flags { false, false, true, false } << Flags { false, false, true, true }
        << Flags { false, false, false, true };
}

void TestDataMapVisual::classesAndFlags()
{
    QFETCH(Values, values);
    QFETCH(Flags, classVisible);
    QFETCH(Values, scalars);
    QFETCH(Flags, drawn);
    QFETCH(Flags, inVisibleClass);
    QFETCH(Flags, outside);
    placeSites({ { -200.0, 0.0 }, { 0.0, 0.0 }, { 200.0, 100.0 }, { 5000.0, 0.0 } }, values);
    m_Data->m_SpanClasses.m_ClassVisible = classVisible;
    VDM* visual = rebuild();
    vtkPolyData* data = PropGeometry::first(visual->m_MainProps);
    QVERIFY(data);
    vtkDataArray* classes = data->GetPointData()->GetScalars();
    QVERIFY(classes);
    QCOMPARE(classes->GetNumberOfTuples(), vtkIdType(4 * scalars.size()));
    for (int j = 0; j < scalars.size(); ++j) {
        for (int corner = 0; corner < 4; ++corner)
            QCOMPARE(classes->GetTuple1(4 * j + corner), scalars.at(j));
    }
    for (int i = 0; i < values.size(); ++i) {
        const DataMappingRecord& record = m_Data->m_Records.at(i);
        QCOMPARE(record.m_Drawn, drawn.at(i));
        QCOMPARE(record.m_InVisibleClass, inVisibleClass.at(i));
        QCOMPARE(record.m_OutsideView, outside.at(i));
    }
    // One colour per break, with the table's own range.
    QVERIFY(visual->m_LookupTable);
    QCOMPARE(visual->m_LookupTable->GetNumberOfTableValues(), vtkIdType(3));
    double rgba[4];
    visual->m_LookupTable->GetTableValue(1, rgba);
    QCOMPARE(QColor::fromRgbF(rgba[0], rgba[1], rgba[2]), QColor(Qt::blue));
    QCOMPARE(visual->m_LookupTable->GetRange()[1], 2.0);

    // The view moves onto the far site: the flags follow on the next rebuild.
    m_Canvas->jumpTo(5000.0, 0.0, m_Canvas->m_RenderWindow->GetSize()[1] / 2.0);
    rebuild();
    QVERIFY(!m_Data->m_Records.at(3).m_OutsideView);
    QVERIFY(m_Data->m_Records.at(0).m_OutsideView);
}

void TestDataMapVisual::pickedCellToRecord()
{
    // The first site lies outside the view: cell 2 is the fourth record.
    placeSites({ { 5000.0, 0.0 }, { -100.0, 0.0 }, { 0.0, 0.0 }, { 100.0, 0.0 } }, { 10.0, 10.0, 10.0, 10.0 });
    VDM* visual = rebuild();
    QCOMPARE(visual->pickedFeatureId(nullptr, 2), QStringLiteral("3"));
    QCOMPARE(visual->pickedFeatureId(nullptr, 0), QStringLiteral("1"));
    QCOMPARE(visual->pickedFeatureId(nullptr, 3), QString());
    QCOMPARE(visual->pickedFeatureId(nullptr, -1), QString());
}

void TestDataMapVisual::selectionCross_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("width");      // pixels at the marker's height

    QTest::newRow("over a 12-pixel symbol: at least 32") << 0.0 << 32.0;
    QTest::newRow("over a 32-pixel symbol: twice as wide") << 100.0 << 64.0;
}

void TestDataMapVisual::selectionCross()
{
    QFETCH(double, value);
    QFETCH(double, width);
    placeSites({ { 0.0, 0.0 }, { 100.0, 0.0 } }, { value, 20.0 });
    VDM* visual = rebuild();
    visual->highlightFeature(QStringLiteral("0"), false);
    vtkPropCollection* marks = m_Canvas->m_HighlightProps;
    QCOMPARE(marks->GetNumberOfItems(), 1);
    vtkPolyData* mark = PropGeometry::first(marks);
    QVERIFY(mark);
    double bounds[6];
    mark->GetBounds(bounds);
    const double s = m_Canvas->worldUnitsPerPixel(kMarkerDepth);
    QVERIFY2(std::abs((bounds[1] - bounds[0]) / s - width) < 1e-3, qPrintable(QString::number((bounds[1] - bounds[0]) / s)));
    QCOMPARE(bounds[4], kMarkerDepth);
    QCOMPARE(vtkActor::SafeDownCast(marks->GetItemAsObject(0))->GetTexture(), m_App->m_SelectionCrossTexture);

    // A record beyond the list, or in a hidden class, leaves the marker as it is.
    visual->highlightFeature(QStringLiteral("7"), false);
    QCOMPARE(PropGeometry::first(marks), mark);
    m_Data->m_SpanClasses.m_ClassVisible = { false, false, false };
    visual->highlightFeature(QStringLiteral("1"), false);
    QCOMPARE(PropGeometry::first(marks), mark);
}

void TestDataMapVisual::labelModes_data()
{
    QTest::addColumn<int>("labelType");
    QTest::addColumn<int>("labelMode");
    QTest::addColumn<double>("unitsPerPixel");
    QTest::addColumn<bool>("permanent");    // labels drawn with the symbols
    QTest::addColumn<bool>("hover");        // the hover label of the first site
    QTest::addColumn<QString>("text");      // the label of the first site

    QTest::newRow("when zoomed in, 4 units per pixel") << 1 << 1 << 4.0 << true << true << "100";
    QTest::newRow("when zoomed in, 10 units per pixel") << 1 << 1 << 10.0 << false << true << "100";
    QTest::newRow("always, 100 units per pixel") << 2 << 2 << 100.0 << true << true << "0.123457";
    QTest::newRow("on mouse-over only") << 4 << 0 << 1.0 << false << true << "0.123457";
    QTest::newRow("never") << 1 << 3 << 1.0 << false << false << "100";
    QTest::newRow("no label kind") << 0 << 2 << 1.0 << false << false << "";
}

void TestDataMapVisual::labelModes()
{
    QFETCH(int, labelType);
    QFETCH(int, labelMode);
    QFETCH(double, unitsPerPixel);
    QFETCH(bool, permanent);
    QFETCH(bool, hover);
    QFETCH(QString, text);
    view(unitsPerPixel);
    placeSites({ { 0.0, 0.0 }, { 10.0 * unitsPerPixel, 0.0 } }, { 0.1234567, 40.0 });
    m_Data->m_SpanClasses.m_ClassColors.insert(-1.0, Qt::white);
    m_Data->m_SpanClasses.m_ClassVisible << true;
    m_Data->m_LabelType = labelType;
    m_Data->m_LabelMode = labelMode;
    VDM* visual = rebuild();
    QCOMPARE(visual->m_MainProps->GetNumberOfItems(), 1);
    QCOMPARE(visual->m_FourthProps->GetNumberOfItems(), permanent ? 1 : 0);
    QCOMPARE(visual->labelText(0), text);
    QCOMPARE(visual->onFeaturePicked(QStringLiteral("0")), hover);
    QCOMPARE(m_Canvas->m_ProbeProps->GetNumberOfItems(), hover ? 1 : 0);
    if (hover) {
        double bounds[6];
        PropGeometry::first(m_Canvas->m_ProbeProps)->GetBounds(bounds);
        QCOMPARE(bounds[4], kMarkerDepth);
        QVERIFY(bounds[0] > 0.0);
    }
    // A record beyond the list takes the hover label away.
    QVERIFY(!visual->onFeaturePicked(QStringLiteral("9")));
    QCOMPARE(m_Canvas->m_ProbeProps->GetNumberOfItems(), 0);
}

void TestDataMapVisual::zoomedOutTooFar()
{
    placeSites({ { 0.0, 0.0 } }, { 10.0 });
    view(140.0);
    VDM* visual = rebuild();
    QCOMPARE(visual->m_MainProps->GetNumberOfItems(), 1);
    m_App->m_SelectedItem = visual;
    m_App->m_SelectedFeatureID = QStringLiteral("0");
    view(160.0);
    rebuild();
    QCOMPARE(visual->m_MainProps->GetNumberOfItems(), 0);
    // The pick on this layer is released.
    QVERIFY(m_App->m_SelectedItem != visual);
}

QTEST_MAIN(TestDataMapVisual)
#include "tst_datamapvisual.moc"
