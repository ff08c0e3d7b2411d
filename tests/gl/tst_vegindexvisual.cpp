// The vegetation-index visual on a shown canvas: cells drawn by class (inner breaks, hidden classes,
// cells without values, the view's edge), the display types, the lookup table, a layer out of view
// or too small in it, picks of cells and the outline of the picked cell.
#include "support/PropGeometry.h"
#include "support/TestPaths.h"
#include "support/VisualCanvasFixture.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "layers/basemaps/VNDVI.h"
#include "layers/basemaps/ZNDVI.h"

#include <QTest>
#include <QVector>

#include <vtkActor.h>
#include <vtkDataArray.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkInteractorObserver.h>
#include <vtkLookupTable.h>
#include <vtkMapper.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>
#include <vtkProperty.h>
#include <vtkRenderWindowInteractor.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

using Means = QVector<double>;
using Counts = QVector<int>;
using Flags = QList<bool>;
using Values = QVector<float>;

namespace {

const QString kNdviWGE = QStringLiteral("WGE");
// A small scene grid in UTM zone 10 North with 1 km cells.
constexpr double kXll = 560000.0;
constexpr double kYll = 4240000.0;
constexpr double kCell = 1000.0;

// Map coordinates of a position in cells from the grid's top-left corner.
QPointF gridPoint(const ZNDVI& data, double column, double row)
{
    double x = 0.0, y = 0.0;
    XUtility::utmToMercator(kXll + column * kCell, data.m_Grid.top() - row * kCell, 10, 'N', kNdviWGE, &x, &y,
                            kNdviWGE);
    return QPointF(x, y);
}

// A grid of ncols columns whose listed cells have these span means and counts (the step lists the
// same), breaks 0, 0.2 and 0.4 in red, green and blue for both display types, and the region's
// extent around its cells.
void fillLayer(ZNDVI& data, int ncols, int nrows, const QVector<int>& cells, const Means& means, const Counts& counts)
{
    NDVIGridData& g = data.m_Grid;
    g.xllcorner = kXll;
    g.yllcorner = kYll;
    g.xcellsize = g.ycellsize = kCell;
    g.ncols = ncols;
    g.nrows = nrows;
    g.zoneNumber = 10;
    g.hemisphere = QStringLiteral("N");
    g.cellIndices = cells;
    g.cellCount = g.stepCellCount = counts;
    g.cellSum.clear();
    for (int i = 0; i < cells.size(); ++i)
        g.cellSum << means.at(i) * counts.at(i);
    g.stepCellSum = g.cellSum;
    g.cellMin = g.cellMax = g.stepCellMin = g.stepCellMax = means;
    data.buildRegionCellCorners();
    const QVector<double>& corners = data.regionCellCorners();
    double* e = data.m_Extents;
    e[0] = e[1] = std::numeric_limits<double>::max();
    e[2] = e[3] = -std::numeric_limits<double>::max();
    for (int i = 0; i + 1 < corners.size(); i += 2) {
        e[0] = std::min(e[0], corners.at(i));
        e[2] = std::max(e[2], corners.at(i));
        e[1] = std::min(e[1], corners.at(i + 1));
        e[3] = std::max(e[3], corners.at(i + 1));
    }
    for (ClassificationParameters* classes : { &data.m_SpanClasses, &data.m_StepClasses }) {
        classes->m_ClassColors.clear();
        classes->m_ClassColors.insert(0.0, Qt::red);
        classes->m_ClassColors.insert(0.2, Qt::green);
        classes->m_ClassColors.insert(0.4, Qt::blue);
        classes->m_ClassVisible = { true, true, true };
    }
    data.m_DisplayType = ZNDVI::SpanAverage;
}

QVector<int> firstCells(int count)
{
    QVector<int> cells;
    for (int i = 0; i < count; ++i)
        cells << i;
    return cells;
}

Values pointClasses(vtkPolyData* surface)
{
    Values classes;
    vtkDataArray* scalars = surface->GetPointData()->GetScalars();
    for (vtkIdType i = 0; scalars && i < scalars->GetNumberOfTuples(); ++i)
        classes << float(scalars->GetTuple1(i));
    return classes;
}

} // namespace

class TestVegIndexVisual : public QObject, public VisualCanvasFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void cellsByClass_data();
    void cellsByClass();
    void displayTypes_data();
    void displayTypes();
    void lookupTableOfTheBreaks();
    void layerOutOfView_data();
    void layerOutOfView();
    void picks_data();
    void picks();
    void outline_data();
    void outline();

private:
    // The view centred on a position in cells from the grid's top-left corner, with that many map
    // units per pixel.
    void view(const ZNDVI& data, double column, double row, double unitsPerPixel);
    VNDVI* visualOf(ZNDVI& data);

    std::unique_ptr<ZNDVI> m_Data;
    std::unique_ptr<VNDVI> m_Visual;
};

void TestVegIndexVisual::initTestCase()
{
    XUtility::setProgramDataFolder(TestPaths::binaryDir() + QStringLiteral("/data"));
}

void TestVegIndexVisual::init()
{
    openCanvas();
    m_Data = std::make_unique<ZNDVI>();
}

void TestVegIndexVisual::cleanup()
{
    dropVisual(m_Visual);
    m_Data.reset();
    closeCanvas();
}

void TestVegIndexVisual::cleanupTestCase()
{
    XUtility::setProgramDataFolder(QString());
}

void TestVegIndexVisual::view(const ZNDVI& data, double column, double row, double unitsPerPixel)
{
    const QPointF centre = gridPoint(data, column, row);
    centreView(centre.x(), centre.y(), unitsPerPixel);
}

VNDVI* TestVegIndexVisual::visualOf(ZNDVI& data)
{
    m_Visual = std::make_unique<VNDVI>(nullptr, &data);
    return m_Visual.get();
}

void TestVegIndexVisual::cellsByClass_data()
{
    QTest::addColumn<int>("ncols");
    QTest::addColumn<QVector<int>>("cells");
    QTest::addColumn<Means>("means");
    QTest::addColumn<Counts>("counts");
    QTest::addColumn<Flags>("visible");
    QTest::addColumn<double>("unitsPerPixel");     // the view centred on the first cell
    QTest::addColumn<Values>("scalars");           // the class of each drawn point, in order
    QTest::addColumn<double>("shadedArea");

    const Values quad0(4, 0.0f), quad1(4, 1.0f), run0(6, 0.0f);
    // Breaks 0, 0.2, 0.4: a mean on the inner break 0.2 belongs to the lower class.
    QTest::newRow("a mean on the inner break takes the lower class")
        << 4 << firstCells(4) << Means { 0.3, 0.2, 0.3, 0.1 } << Counts(4, 1) << Flags { true, true, true } << 20.0
        << quad1 + quad0 + quad1 + quad0 << 4.0;
    QTest::newRow("neighbours of one class merge into one ring")
        << 4 << firstCells(4) << Means { 0.1, 0.1, 0.3, 0.4 } << Counts(4, 1) << Flags { true, true, true } << 20.0
        << run0 + Values(6, 1.0f) << 4.0;
    QTest::newRow("a hidden class is neither drawn nor shaded")
        << 4 << firstCells(4) << Means { 0.3, 0.1, 0.1, 0.3 } << Counts(4, 1) << Flags { true, false, true } << 20.0
        << run0 << 2.0;
    QTest::newRow("cells without values and outside the breaks are not drawn")
        << 4 << firstCells(4) << Means { 0.1, 0.1, 0.5, -0.1 } << Counts { 1, 0, 1, 1 } << Flags { true, true, true }
        << 20.0 << quad0 << 1.0;
    QTest::newRow("a run ends at the row's east edge")
        << 2 << firstCells(4) << Means(4, 0.1) << Counts(4, 1) << Flags { true, true, true } << 20.0 << run0 + run0
        << 4.0;
    QTest::newRow("only the region's cells, which need not touch")
        << 4 << QVector<int> { 0, 2 } << Means(2, 0.1) << Counts(2, 1) << Flags { true, true, true } << 20.0
        << quad0 + quad0 << 2.0;
    // A view a cell and a half wide around the first cell: the cells beyond it are not sent, but
    // they count in the shaded area.
    QTest::newRow("cells beyond the view are not sent")
        << 6 << firstCells(6) << Means(6, 0.1) << Counts(6, 1) << Flags { true, true, true } << 1.5 * 1280.0 / 600.0
        << run0 << 6.0;
}

void TestVegIndexVisual::cellsByClass()
{
    QFETCH(int, ncols);
    QFETCH(QVector<int>, cells);
    QFETCH(Means, means);
    QFETCH(Counts, counts);
    QFETCH(Flags, visible);
    QFETCH(double, unitsPerPixel);
    QFETCH(Values, scalars);
    QFETCH(double, shadedArea);

    ZNDVI& data = *m_Data;
    const int nrows = (cells.last() / ncols) + 1;
    fillLayer(data, ncols, nrows, cells, means, counts);
    data.m_SpanClasses.m_ClassVisible = visible;
    view(data, 0.5, 0.5, unitsPerPixel);
    VNDVI* visual = visualOf(data);
    QVERIFY(visual->Build());
    QCOMPARE(visual->m_MainProps->GetNumberOfItems(), 1);
    vtkPolyData* surface = PropGeometry::first(visual->m_MainProps);
    QVERIFY(surface);
    QCOMPARE(pointClasses(surface), scalars);
    QCOMPARE(surface->GetPoint(0)[2], -20000.0);
    QVERIFY(std::fabs(data.m_ShadedArea - shadedArea) < 1e-9);
}

void TestVegIndexVisual::displayTypes_data()
{
    QTest::addColumn<int>("displayType");
    QTest::addColumn<Values>("scalars");
    QTest::addColumn<double>("shadedArea");
    // Span means 0.1 in all four cells; step means 0.3 in the first two, none in the others.
    QTest::newRow("0: the time span's means") << 0 << Values(10, 0.0f) << 4.0;
    QTest::newRow("2: the time step's means") << 2 << Values(6, 1.0f) << 2.0;
    // Without a classification nothing is drawn.
    QTest::newRow("1: nothing") << 1 << Values() << 0.0;
    QTest::newRow("3: nothing") << 3 << Values() << 0.0;
}

void TestVegIndexVisual::displayTypes()
{
    QFETCH(int, displayType);
    QFETCH(Values, scalars);
    QFETCH(double, shadedArea);
    ZNDVI& data = *m_Data;
    fillLayer(data, 4, 1, firstCells(4), Means(4, 0.1), Counts(4, 1));
    data.m_Grid.stepCellCount = { 1, 1, 0, 0 };
    data.m_Grid.stepCellSum = { 0.3, 0.3, 0.0, 0.0 };
    data.m_DisplayType = displayType;
    data.m_ShadedArea = 99.0;
    view(data, 2.0, 0.5, 20.0);
    VNDVI* visual = visualOf(data);
    QVERIFY(visual->Build());
    QCOMPARE(visual->m_MainProps->GetNumberOfItems(), scalars.isEmpty() ? 0 : 1);
    if (!scalars.isEmpty())
        QCOMPARE(pointClasses(PropGeometry::first(visual->m_MainProps)), scalars);
    QCOMPARE(data.m_ShadedArea, shadedArea);
}

void TestVegIndexVisual::lookupTableOfTheBreaks()
{
    ZNDVI& data = *m_Data;
    fillLayer(data, 2, 1, firstCells(2), Means { 0.1, 0.3 }, Counts(2, 1));
    view(data, 1.0, 0.5, 20.0);
    VNDVI* visual = visualOf(data);
    QVERIFY(visual->Build());
    vtkLookupTable* table = visual->m_LookupTable;
    QVERIFY(table);
    QCOMPARE(int(table->GetNumberOfTableValues()), 3);
    QCOMPARE(table->GetRange()[1], 2.0);
    double rgba[4] = {};
    // Class 1 (0.2 to 0.4) takes its lower break's colour.
    table->GetTableValue(1, rgba);
    QCOMPARE(QColor::fromRgbF(rgba[0], rgba[1], rgba[2]), QColor(Qt::green));
}

void TestVegIndexVisual::layerOutOfView_data()
{
    QTest::addColumn<double>("column");            // the view's centre, in cells from the grid's corner
    QTest::addColumn<double>("unitsPerPixel");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("in the view") << 1.0 << 20.0 << true;
    QTest::newRow("panned away") << 200.0 << 20.0 << false;
    // Two cells of about 1280 map units square in a view of 3000 km square: less than a thousandth.
    QTest::newRow("too small in the view") << 1.0 << 5000.0 << false;
}

void TestVegIndexVisual::layerOutOfView()
{
    QFETCH(double, column);
    QFETCH(double, unitsPerPixel);
    QFETCH(bool, drawn);
    ZNDVI& data = *m_Data;
    fillLayer(data, 2, 1, firstCells(2), Means { 0.1, 0.3 }, Counts(2, 1));
    view(data, 1.0, 0.5, 20.0);
    VNDVI* visual = visualOf(data);
    QVERIFY(visual->Build());
    QCOMPARE(visual->m_MainProps->GetNumberOfItems(), 1);
    m_App->m_SelectedItem = visual;
    m_App->m_SelectedFeatureID = QStringLiteral("1");
    view(data, column, 0.5, unitsPerPixel);
    QVERIFY(visual->Rebuild(false, false));
    QCOMPARE(visual->m_MainProps->GetNumberOfItems(), drawn ? 1 : 0);
    // A layer that is not drawn releases its pick.
    QCOMPARE(m_App->m_SelectedItem == visual, drawn);
    QCOMPARE(m_App->m_SelectedFeatureID.isEmpty(), !drawn);
}

void TestVegIndexVisual::picks_data()
{
    QTest::addColumn<double>("column");
    QTest::addColumn<double>("row");
    QTest::addColumn<QString>("id");
    QTest::newRow("cell 0") << 0.5 << 0.5 << "0";
    QTest::newRow("column 2 of the second row") << 2.5 << 1.5 << "6";
    // The grid's cells answer whether or not the region holds them.
    QTest::newRow("a cell outside the region") << 3.5 << 0.5 << "3";
    QTest::newRow("west of the grid") << -0.5 << 0.5 << "";
    QTest::newRow("below the grid") << 1.5 << 2.5 << "";
}

void TestVegIndexVisual::picks()
{
    QFETCH(double, column);
    QFETCH(double, row);
    QFETCH(QString, id);
    ZNDVI& data = *m_Data;
    fillLayer(data, 4, 2, { 0, 1, 2, 4, 5, 6 }, Means(6, 0.1), Counts(6, 1));
    view(data, 2.0, 1.0, 20.0);
    VNDVI* visual = visualOf(data);
    QVERIFY(visual->Build());
    const QPointF at = gridPoint(data, column, row);
    pointAt(at.x(), at.y(), -20000.0);
    QCOMPARE(visual->pickedFeatureId(nullptr, 0), id);
}

void TestVegIndexVisual::outline_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("outlined");
    QTest::newRow("cell 0") << "0" << true;
    QTest::newRow("the last cell of the grid") << "7" << true;
    QTest::newRow("one past the grid") << "8" << false;
    QTest::newRow("a negative id") << "-1" << false;
    QTest::newRow("no id") << "" << false;
}

void TestVegIndexVisual::outline()
{
    QFETCH(QString, id);
    QFETCH(bool, outlined);
    ZNDVI& data = *m_Data;
    fillLayer(data, 4, 2, firstCells(8), Means(8, 0.1), Counts(8, 1));
    view(data, 2.0, 1.0, 20.0);
    VNDVI* visual = visualOf(data);
    QVERIFY(visual->Build());
    m_App->m_HighlightActor1 = nullptr;
    visual->highlightFeature(id, false);
    QCOMPARE(m_App->m_HighlightActor1 != nullptr, outlined);
    if (!outlined)
        return;
    auto* actor = vtkActor::SafeDownCast(m_App->m_HighlightActor1);
    vtkPolyData* ring = PropGeometry::of(actor);
    QVERIFY(ring);
    QCOMPARE(int(ring->GetNumberOfPoints()), 5);
    QCOMPARE(ring->GetPoint(0)[2], -20000.0 + 100.0);
    QCOMPARE(actor->GetProperty()->GetLineWidth(), 3.0f);
    QCOMPARE(QColor::fromRgbF(actor->GetProperty()->GetColor()[0], actor->GetProperty()->GetColor()[1],
                              actor->GetProperty()->GetColor()[2]),
             QColor(Qt::white));
    // The first and last points close the ring around the cell's corners.
    const QPointF topLeft = gridPoint(data, id.toInt() % 4, id.toInt() / 4);
    QVERIFY(std::fabs(ring->GetPoint(0)[0] - topLeft.x()) < 1e-6);
    QVERIFY(std::fabs(ring->GetPoint(4)[1] - topLeft.y()) < 1e-6);
}

QTEST_MAIN(TestVegIndexVisual)
#include "tst_vegindexvisual.moc"
