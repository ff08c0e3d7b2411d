// The Water Quality Portal data-map visual on a shown canvas: symbol sizes
// linear in the value with the 3-unit floor, the value kind, equal breaks,
// sites on and beyond the view's edge, switched-off classes and the record
// of a picked cell, the "When Zoomed In" threshold, label texts, the
// selection cross, the hover label and nothing zoomed out too far.
#include "support/DataMapVisualFixture.h"
#include "support/PropGeometry.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "layers/wqp/VWQP_DM.h"
#include "layers/wqp/ZWQP_DM.h"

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
#include <vtkProperty.h>

#include <cmath>
#include <memory>

using Values = QList<double>;

namespace {

constexpr double kWqpSymbolDepth = -20000.0;   // layer 1000
constexpr double kWqpMarkerDepth = -19000.0;   // layer 1000 less 50

// The widths of the drawn squares in map units.
Values wqpSquareWidths(vtkPolyData* data)
{
    Values widths;
    for (vtkIdType j = 0; data && j < data->GetNumberOfCells(); ++j) {
        double bounds[6];
        data->GetCell(j)->GetBounds(bounds);
        widths << bounds[1] - bounds[0];
    }
    return widths;
}

} // namespace

class TestWQPDataMapVisual : public QObject, public DataMapVisualFixture<ZWQP_DM, VWQP_DM>
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void symbolSizes_data();
    void symbolSizes();
    void viewEdge();
    void switchedOffClassAndPick();
    void zoomedInLabels_data();
    void zoomedInLabels();
    void labelTexts_data();
    void labelTexts();
    void selectionCross_data();
    void selectionCross();
    void hoverLabel();
    void zoomedOutTooFar();

private:
    // The view centred on the origin with px map units per pixel (not below)
    // at the symbols' height.
    void viewAt(double px);
    // Records at the points with the values as average, minimum and
    // maximum; breaks 0, 50, 100 in red, blue, green; sizes "Small" to
    // "Large".
    void placeRecords(const QList<QPointF>& points, const Values& values);
};

void TestWQPDataMapVisual::initTestCase()
{
    useBuildData();
}

void TestWQPDataMapVisual::init()
{
    openDataMapCanvas();
    viewAt(1.0);
}

void TestWQPDataMapVisual::cleanup()
{
    closeDataMapCanvas();
}

void TestWQPDataMapVisual::cleanupTestCase()
{
    forgetBuildData();
}

void TestWQPDataMapVisual::viewAt(double px)
{
    m_Canvas->jumpTo(0.0, 0.0, 10000.0);
    double scale = 10000.0 * px / m_Canvas->worldUnitsPerPixel(kWqpSymbolDepth);
    m_Canvas->jumpTo(0.0, 0.0, scale);
    while (m_Canvas->worldUnitsPerPixel(kWqpSymbolDepth) < px) {
        scale *= 1.0 + 1e-13;
        m_Canvas->jumpTo(0.0, 0.0, scale);
    }
}

void TestWQPDataMapVisual::placeRecords(const QList<QPointF>& points, const Values& values)
{
    DataMapVisualFixture::placeRecords(m_Data->m_MapRecords, m_Data->m_Classification, points, values,
                                       [](int i) { return QStringLiteral("SITE-%1").arg(i); });
}

void TestWQPDataMapVisual::symbolSizes_data()
{
    QTest::addColumn<double>("px");
    QTest::addColumn<int>("minIndex");
    QTest::addColumn<int>("maxIndex");
    QTest::addColumn<int>("valueKind");
    QTest::addColumn<Values>("breaks");
    QTest::addColumn<Values>("values");     // averages; minima are 10 less, maxima 10 more
    QTest::addColumn<Values>("widths");     // map units

    // Sizes 6 and 16 pixels: half widths 60 and 160 at px 10, linear in the value between.
    QTest::newRow("px 10, Small to Large") << 10.0 << 2 << 4 << 0 << Values { 0, 50, 100 }
                                           << Values { 0.0, 100.0, 50.0 } << Values { 120.0, 320.0, 220.0 };
    // The minimum kind reads the minima: 0 - 10 lies below the lowest break, 90 in the upper class.
    QTest::newRow("minimum values") << 10.0 << 2 << 4 << 1 << Values { -10, 50, 100 }
                                    << Values { 0.0, 100.0 } << Values { 120.0, 120.0 + 2.0 * 100.0 * 100.0 / 110.0 };
    QTest::newRow("maximum values") << 10.0 << 2 << 4 << 2 << Values { 0, 50, 110 }
                                    << Values { 0.0, 100.0 } << Values { 120.0 + 2.0 * 10.0 * 100.0 / 110.0, 320.0 };
    // Two pixels at px 1 are below the 3-unit floor, on both ends.
    QTest::newRow("floor of 3 map units") << 1.0 << 0 << 0 << 0 << Values { 0, 50, 100 }
                                          << Values { 0.0, 100.0 } << Values { 6.0, 6.0 };
    QTest::newRow("equal breaks: every symbol at the minimum") << 10.0 << 2 << 4 << 0 << Values { 5, 5 }
                                                               << Values { 5.0, 5.0 } << Values { 120.0, 120.0 };
}

void TestWQPDataMapVisual::symbolSizes()
{
    QFETCH(double, px);
    QFETCH(int, minIndex);
    QFETCH(int, maxIndex);
    QFETCH(int, valueKind);
    QFETCH(Values, breaks);
    QFETCH(Values, values);
    QFETCH(Values, widths);
    viewAt(px);
    QList<QPointF> points;
    for (int i = 0; i < values.size(); ++i)
        points << QPointF(-200.0 * px + 150.0 * px * i, 0.0);
    placeRecords(points, values);
    for (DataMappingRecord& record : m_Data->m_MapRecords) {
        record.m_MinValue = record.m_Average - 10.0;
        record.m_MaxValue = record.m_Average + 10.0;
    }
    m_Data->m_ValueKind = valueKind;
    ClassificationParameters& classes = m_Data->m_Classification;
    classes.m_ClassColors.clear();
    for (double b : qAsConst(breaks))
        classes.m_ClassColors.insert(b, Qt::red);
    classes.m_MinSizeIndex = minIndex;
    classes.m_MaxSizeIndex = maxIndex;
    VWQP_DM* visual = rebuild();
    const double exact = m_Canvas->worldUnitsPerPixel(kWqpSymbolDepth);
    const Values seen = wqpSquareWidths(PropGeometry::first(visual->m_MainProps));
    QCOMPARE(seen.size(), widths.size());
    for (int i = 0; i < widths.size(); ++i) {
        // The view's scale is px only to about 1e-12; the floor does not scale.
        const double expected = widths.at(i) * (widths.at(i) > 6.0 ? exact / px : 1.0);
        QVERIFY2(std::abs(seen.at(i) - expected) < 1e-6 * expected,
            qPrintable(QStringLiteral("%1: %2 not %3").arg(i).arg(seen.at(i)).arg(expected)));
    }
}

void TestWQPDataMapVisual::viewEdge()
{
    double xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
    m_App->GetViewExtent(&xmin, &ymin, &xmax, &ymax, true);
    placeRecords({ { xmax, 0.0 }, { xmax + 1.0, 0.0 }, { 0.0, ymin }, { 0.0, ymin - 1.0 } }, { 10, 10, 60, 60 });
    VWQP_DM* visual = rebuild();
    QCOMPARE(PropGeometry::first(visual->m_MainProps)->GetNumberOfCells(), vtkIdType(2));
    const QList<bool> outside = { false, true, false, true };
    for (int i = 0; i < outside.size(); ++i) {
        QCOMPARE(m_Data->m_MapRecords.at(i).m_OutsideView, outside.at(i));
        QCOMPARE(m_Data->m_MapRecords.at(i).m_Drawn, !outside.at(i));
    }
    // Class scalars on every corner, one colour per break through the table.
    vtkDataArray* scalars = PropGeometry::first(visual->m_MainProps)->GetPointData()->GetScalars();
    QCOMPARE(scalars->GetTuple1(0), 0.0);
    QCOMPARE(scalars->GetTuple1(7), 1.0);
    QCOMPARE(visual->m_LookupTable->GetNumberOfTableValues(), vtkIdType(3));
    double rgba[4];
    visual->m_LookupTable->GetTableValue(2, rgba);
    QCOMPARE(QColor::fromRgbF(rgba[0], rgba[1], rgba[2]), QColor(Qt::green));
}

void TestWQPDataMapVisual::switchedOffClassAndPick()
{
    placeRecords({ { -100.0, 0.0 }, { 0.0, 0.0 }, { 100.0, 0.0 }, { 5000.0, 0.0 }, { 150.0, 0.0 } },
        { 10.0, 70.0, 20.0, 20.0, 30.0 });
    m_Data->m_Classification.m_ClassVisible = { true, false, true };
    VWQP_DM* visual = rebuild();
    QCOMPARE(PropGeometry::first(visual->m_MainProps)->GetNumberOfCells(), vtkIdType(3));
    QVERIFY(!m_Data->m_MapRecords.at(1).m_Drawn);
    QVERIFY(!m_Data->m_MapRecords.at(1).m_OutsideView);
    // Cells count only the drawn records: cell 1 is the third record, cell 2 the fifth.
    QCOMPARE(visual->pickedFeatureId(nullptr, 0), QStringLiteral("0"));
    QCOMPARE(visual->pickedFeatureId(nullptr, 1), QStringLiteral("2"));
    QCOMPARE(visual->pickedFeatureId(nullptr, 2), QStringLiteral("4"));
    QCOMPARE(visual->pickedFeatureId(nullptr, 3), QString());
    // Every class off: nothing drawn, no message.
    m_Data->m_Classification.m_ClassVisible = { false, false, false };
    rebuild();
    QCOMPARE(visual->m_MainProps->GetNumberOfItems(), 0);
    QCOMPARE(visual->pickedFeatureId(nullptr, 0), QString());
}

void TestWQPDataMapVisual::zoomedInLabels_data()
{
    QTest::addColumn<int>("labelKind");
    QTest::addColumn<int>("labelDisplay");
    QTest::addColumn<double>("px");
    QTest::addColumn<bool>("labelled");

    QTest::newRow("when zoomed in at 7.9") << 1 << 1 << 7.9 << true;
    QTest::newRow("when zoomed in at 8.0") << 1 << 1 << 8.0 << false;
    QTest::newRow("always at 100") << 2 << 2 << 100.0 << true;
    QTest::newRow("on mouse-over only") << 2 << 0 << 1.0 << false;
    QTest::newRow("never") << 2 << 3 << 1.0 << false;
    QTest::newRow("no label kind") << 0 << 2 << 1.0 << false;
}

void TestWQPDataMapVisual::zoomedInLabels()
{
    QFETCH(int, labelKind);
    QFETCH(int, labelDisplay);
    QFETCH(double, px);
    QFETCH(bool, labelled);
    viewAt(px);
    placeRecords({ { 0.0, 0.0 }, { 20.0 * px, 0.0 } }, { 10.0, 60.0 });
    m_Data->m_LabelKind = labelKind;
    m_Data->m_LabelDisplay = labelDisplay;
    VWQP_DM* visual = rebuild();
    QCOMPARE(visual->m_MainProps->GetNumberOfItems(), 1);
    QCOMPARE(visual->m_FourthProps->GetNumberOfItems(), labelled ? 1 : 0);
    if (labelled) {
        // The labels start one pixel right of the symbol, at the symbols' height.
        double bounds[6];
        PropGeometry::first(visual->m_FourthProps)->GetBounds(bounds);
        const double exact = m_Canvas->worldUnitsPerPixel(kWqpSymbolDepth);
        QVERIFY(bounds[0] >= visual->halfWidth(10.0, exact, 3.0) + exact - 1e-6);
        QCOMPARE(bounds[4], kWqpSymbolDepth);
    }
}

void TestWQPDataMapVisual::labelTexts_data()
{
    QTest::addColumn<int>("labelKind");
    QTest::addColumn<double>("average");
    QTest::addColumn<QString>("text");

    QTest::newRow("none") << 0 << 1.0 << "";
    QTest::newRow("id") << 1 << 1.0 << "100";
    QTest::newRow("six decimals") << 2 << 0.1234567 << "0.123457";
    QTest::newRow("exponent in upper case") << 2 << 1234567.0 << "1.23457E+06";
    QTest::newRow("minimum") << 3 << 2.5 << "1.5";
    QTest::newRow("maximum") << 4 << 2.5 << "3.5";
}

void TestWQPDataMapVisual::labelTexts()
{
    QFETCH(int, labelKind);
    QFETCH(double, average);
    QFETCH(QString, text);
    placeRecords({ { 0.0, 0.0 } }, { average });
    m_Data->m_MapRecords[0].m_MinValue = average - 1.0;
    m_Data->m_MapRecords[0].m_MaxValue = average + 1.0;
    m_Data->m_LabelKind = labelKind;
    VWQP_DM visual(nullptr, m_Data.get());
    QCOMPARE(visual.labelText(0), text);
    QCOMPARE(visual.labelText(1), QString());
}

void TestWQPDataMapVisual::selectionCross_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("width");      // pixels at the marker's height

    QTest::newRow("over a 12-pixel symbol: at least 32") << 0.0 << 32.0;
    QTest::newRow("over a 32-pixel symbol: twice as wide") << 100.0 << 64.0;
}

void TestWQPDataMapVisual::selectionCross()
{
    QFETCH(double, value);
    QFETCH(double, width);
    placeRecords({ { 0.0, 0.0 }, { 100.0, 0.0 } }, { value, 20.0 });
    VWQP_DM* visual = rebuild();
    visual->highlightFeature(QStringLiteral("0"), false);
    vtkPropCollection* marks = m_Canvas->m_HighlightProps;
    QCOMPARE(marks->GetNumberOfItems(), 1);
    vtkPolyData* mark = PropGeometry::first(marks);
    double bounds[6];
    mark->GetBounds(bounds);
    const double s = m_Canvas->worldUnitsPerPixel(kWqpMarkerDepth);
    QVERIFY2(std::abs((bounds[1] - bounds[0]) / s - width) < 1e-3, qPrintable(QString::number((bounds[1] - bounds[0]) / s)));
    QCOMPARE(bounds[4], kWqpMarkerDepth);
    QCOMPARE(vtkActor::SafeDownCast(marks->GetItemAsObject(0))->GetTexture(), m_App->m_SelectionCrossTexture);
    // A record beyond the list leaves the mark as it is.
    visual->highlightFeature(QStringLiteral("7"), false);
    QCOMPARE(PropGeometry::first(marks), mark);
}

void TestWQPDataMapVisual::hoverLabel()
{
    placeRecords({ { 0.0, 0.0 } }, { 0.1234567 });
    m_Data->m_LabelKind = 2;
    m_Data->m_LabelDisplay = 2;
    VWQP_DM* visual = rebuild();
    QVERIFY(visual->onFeaturePicked(QStringLiteral("0")));
    vtkPropCollection* hover = m_Canvas->m_ProbeProps;
    QCOMPARE(hover->GetNumberOfItems(), 1);
    double bounds[6];
    PropGeometry::first(hover)->GetBounds(bounds);
    QCOMPARE(bounds[4], kWqpMarkerDepth);
    QVERIFY(bounds[0] > 0.0);
    // White, unlike the site layers' yellow.
    double colour[3];
    vtkActor::SafeDownCast(hover->GetItemAsObject(0))->GetProperty()->GetColor(colour);
    QCOMPARE(colour[2], 1.0);
    // A record beyond the list, "Never" and no label kind take it away.
    QVERIFY(!visual->onFeaturePicked(QStringLiteral("1")));
    QCOMPARE(hover->GetNumberOfItems(), 0);
    m_Data->m_LabelDisplay = 3;
    QVERIFY(!visual->onFeaturePicked(QStringLiteral("0")));
    m_Data->m_LabelDisplay = 0;
    m_Data->m_LabelKind = 0;
    QVERIFY(!visual->onFeaturePicked(QStringLiteral("0")));
    QCOMPARE(hover->GetNumberOfItems(), 0);
}

void TestWQPDataMapVisual::zoomedOutTooFar()
{
    placeRecords({ { 0.0, 0.0 } }, { 10.0 });
    viewAt(140.0);
    VWQP_DM* visual = rebuild();
    QCOMPARE(visual->m_MainProps->GetNumberOfItems(), 1);
    m_App->m_SelectedItem = visual;
    m_App->m_SelectedFeatureID = QStringLiteral("0");
    viewAt(150.0);
    rebuild();
    QCOMPARE(visual->m_MainProps->GetNumberOfItems(), 0);
    QVERIFY(m_App->m_SelectedItem != visual);
}

QTEST_MAIN(TestWQPDataMapVisual)
#include "tst_wqpdatamapvisual.moc"
