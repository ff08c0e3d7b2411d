// NEXRAD Stage IV precipitation layers in a shown main window, through the local data service: new
// layers from the creation dialog (names, visual), legend rows, the zoom to the area, the View
// menu's date window over a span-value map, and a project reopened without the grid type.
#include "support/GridLayerWindowFixture.h"
#include "support/ProjectFileCycle.h"
#include "support/PromptRecorder.h"
#include "support/RasterMapAnswer.h"
#include "support/Screenshot.h"
#include "support/SqliteFile.h"
#include "support/TestPaths.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "canvas/XCanvas3D.h"
#include "framework/XComboBox.h"
#include "layers/grids/VNEXRADStageIV.h"
#include "layers/grids/XNEXRADStageIVItem.h"
#include "layers/grids/XRMFolder.h"
#include "layers/grids/XRMPropertyTable.h"
#include "layers/grids/ZNEXRADStageIV.h"
#include "shell/FileMenu.h"
#include "shell/Mainform.h"
#include "shell/ViewMenu.h"

#include <QTemporaryDir>
#include <QTest>
#include <QVector>

#include <vtkCamera.h>
#include <vtkPropCollection.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const QString kNexradType = QStringLiteral("6");
constexpr int kNexradDataType = 604;

// The NEXRAD grid type on a coordinate system of projection 5, for which the creation dialog gives
// the area's outline (the HRAP cells are those whose centres lie inside it).
const char* const kOutlinedNexrad =
    "INSERT INTO CoordinateSystem (CoordinateSystemId, ProjectionID, DatumID) VALUES (20, 5, 1);"
    "UPDATE GridType SET coordinateSystemID = 20 WHERE GridTypeID = 6;";

} // namespace

class TestNexradLayer : public QObject, public GridLayerWindowFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void newLayersAreNamedAndDrawn();
    void legendRowsOfSixColours();
    void smallAreaZoomsToAThousandMetres();
    void dateWindowOverSpanValues();
    void pickedCellFillsPropertyTable();
    void projectWithoutTheGridType();
    void demoLayerScreenshot();

private:
    // "Add..." with the dialog answered: the NEXRAD grid type, daily, 1 to 10 July 2004, current view.
    XNEXRADStageIVItem* addLayer();

};

void TestNexradLayer::initTestCase()
{
    startService();
    QVERIFY(SqliteFile::exec(m_Service.valley(), QLatin1String(kOutlinedNexrad)));
    signInWithGridType(kNexradType);
}

void TestNexradLayer::init()
{
    openGridWindow(QStringLiteral("nexrad.quorvel"), QDate(2004, 7, 3), QDate(2004, 7, 5), -121.55, 38.45, 15000.0);
}

void TestNexradLayer::cleanup()
{
    closeWindow();
}

void TestNexradLayer::cleanupTestCase()
{
    stopService();
}

XNEXRADStageIVItem* TestNexradLayer::addLayer()
{
    const RasterMapAnswer answer{kNexradDataType, kNexradType, 16, QDate(2004, 7, 1), QDate(2004, 7, 10)};
    return dynamic_cast<XNEXRADStageIVItem*>(answer.addTo(this, folder()));
}

void TestNexradLayer::newLayersAreNamedAndDrawn()
{
    PromptRecorder prompts;
    XNEXRADStageIVItem* first = addLayer();
    QVERIFY2(first, qPrintable(prompts.texts().join(" | ")));
    QVERIFY(first->m_Created);
    QCOMPARE(first->text(0), QStringLiteral("Stage IV precipitation #1"));
    QCOMPARE(first->type(), 117);
    QCOMPARE(first->m_NexradData->m_SubKind, QStringLiteral("ZNEXRADStageIV"));
    QVERIFY(first->m_NexradData->m_CellCount > 0);
    QCOMPARE(first->m_NexradData->timeStepCount(), 10);
    QVERIFY(dynamic_cast<VNEXRADStageIV*>(first->m_RMVisual));
    QVERIFY(first->m_RMVisual->m_MainProps->GetNumberOfItems() > 0);
    QVERIFY(first->m_NexradData->m_ShadedArea > 0.0);
    QVERIFY(prompts.messages.isEmpty());

    XNEXRADStageIVItem* second = addLayer();
    QVERIFY(second);
    QCOMPARE(second->text(0), QStringLiteral("Stage IV precipitation #2"));
    delete first;
    XNEXRADStageIVItem* third = addLayer();
    QVERIFY(third);
    QCOMPARE(third->text(0), QStringLiteral("Stage IV precipitation #1"));
}

void TestNexradLayer::legendRowsOfSixColours()
{
    PromptRecorder prompts;
    XNEXRADStageIVItem* item = addLayer();
    QVERIFY(item);
    ZNEXRADStageIV& map = *item->m_NexradData;
    // A unit the user's system leaves as it is.
    map.m_GridData.unitID = map.m_UnitID;
    double probe = 2.0;
    int unit = map.m_GridData.unitID;
    QString label;
    map.toDisplayUnit(probe, unit, label);
    const double factor = probe / 2.0;
    ClassificationParameters classes;
    const QList<QColor> colours = { Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta };
    for (int i = 0; i < colours.size(); ++i)
        classes.m_ClassColors.insert(2.0 * i / factor, colours.at(i));
    classes.m_ClassVisible = QVector<bool>(colours.size(), true).toList();
    map.setActiveClassification(classes);
    item->legendPixmap();
    QCOMPARE(item->childCount(), 5);
    QCOMPARE(item->child(1)->text(0), QStringLiteral(" 2 to 4"));
    const QPixmap swatch = item->child(1)->data(0, Qt::DecorationRole).value<QPixmap>();
    QCOMPARE(swatch.size(), QSize(15, 15));
    const QImage image = swatch.toImage();
    QCOMPARE(image.pixelColor(7, 7), QColor(Qt::green));
    QCOMPARE(image.pixelColor(1, 1), QColor(Qt::black));
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
}

void TestNexradLayer::smallAreaZoomsToAThousandMetres()
{
    PromptRecorder prompts;
    XNEXRADStageIVItem* item = addLayer();
    QVERIFY(item);
    ZNEXRADStageIV& map = *item->m_NexradData;
    vtkCamera* camera = m_Service.app->m_Canvas->m_Camera;
    // A box of about 500 m square, then one of exactly 1000 m by 400 m: the same scale.
    map.m_AreaXMin = -121.55;
    map.m_AreaXMax = -121.55 + 0.0045;
    map.m_AreaYMin = 38.45;
    map.m_AreaYMax = 38.45 + 0.0035;
    // The zoom picks its scale from the view's size per scale as it stands; the redraws after a
    // flight measure the view again, so the size is read before the zoom, on a settled window.
    QCoreApplication::processEvents();
    m_Service.app->UpdateViewSizePerScale();
    const double wps = m_Service.app->m_ViewWidthPerScale;
    const double hps = m_Service.app->m_ViewHeightPerScale;
    m_Service.app->m_Modified = false;
    item->ZoomTo();
    QVERIFY(m_Service.app->m_Modified);
    const double smallScale = camera->GetParallelScale();
    const QPointF centre = (mapPoint(-121.55, 38.45) + mapPoint(-121.55 + 0.0045, 38.45 + 0.0035)) / 2;
    double focal[3] = {};
    camera->GetFocalPoint(focal);
    QVERIFY(std::abs(focal[0] - centre.x()) < 1e-3);
    QVERIFY(std::abs(focal[1] - centre.y()) < 1e-3);
    QVERIFY(wps > 0.0 && hps > 0.0);
    QVERIFY(std::abs(smallScale - 1.1 * std::max(1000.0 / wps, 1000.0 / hps)) < 1e-6 * smallScale);

    // A box of 20 km: its larger side fills the view.
    map.m_AreaXMax = map.m_AreaXMin + 0.2;
    m_Service.app->m_ViewWidthPerScale = wps;
    m_Service.app->m_ViewHeightPerScale = hps;
    item->ZoomTo();
    const QPointF west = mapPoint(map.m_AreaXMin, map.m_AreaYMin);
    const QPointF east = mapPoint(map.m_AreaXMax, map.m_AreaYMax);
    const double w = east.x() - west.x();
    const double h = east.y() - west.y();
    QVERIFY(std::abs(camera->GetParallelScale() - 1.1 * std::max(w / wps, h / hps)) < 1e-6 * w);
}

void TestNexradLayer::dateWindowOverSpanValues()
{
    PromptRecorder prompts;
    XNEXRADStageIVItem* item = addLayer();
    QVERIFY(item);
    ZNEXRADStageIV& map = *item->m_NexradData;
    QCOMPARE(map.m_DisplayType, ZRM::SpanAverage);
    const int cell = map.m_CellsInArea.first();
    item->FeaturePicked(QString::number(cell), -1);
    auto* table = qobject_cast<XRMPropertyTable*>(item->m_PropertyTable);
    QVERIFY(table);
    // A span-value map keeps its props; only the step volume and the tables follow.
    vtkProp* before = vtkProp::SafeDownCast(item->m_RMVisual->m_MainProps->GetItemAsObject(0));
    const double volumeBefore = map.m_StepVolume;
    QCOMPARE(map.m_StepCount, 3);
    emit m_Window->m_ViewMenu->DateChanged(QDate(2004, 7, 1), QDate(2004, 7, 10));
    QCOMPARE(map.m_StepCount, 10);
    QCOMPARE(vtkProp::SafeDownCast(item->m_RMVisual->m_MainProps->GetItemAsObject(0)), before);
    QVERIFY(map.m_StepVolume != volumeBefore);
    // Every cell with a class counts, over the new window.
    const GridData& grid = map.m_GridData;
    double expected = 0.0;
    for (int i = 0; i < map.m_CellsInArea.size(); ++i) {
        const bool classed = grid.cellCounts.at(i) > 0
            && map.classPosition(grid.cellSums.at(i) / grid.cellCounts.at(i)) >= 0;
        if (classed && map.m_RangeSums.at(i) != grid.nodata)
            expected += map.m_RangeSums.at(i) * map.m_CellAreas.at(i);
    }
    QVERIFY(std::abs(map.m_StepVolume - expected) <= 1e-9 * std::abs(expected));

    // A time-step map is drawn anew.
    map.m_DisplayType = ZRM::StepSum;
    map.m_SumStepClasses = map.m_SumClasses;
    emit m_Window->m_ViewMenu->DateChanged(QDate(2004, 7, 2), QDate(2004, 7, 3));
    QCOMPARE(map.m_StepCount, 2);
    QVERIFY(vtkProp::SafeDownCast(item->m_RMVisual->m_MainProps->GetItemAsObject(0)) != before);
}

// The map's per-cell lists follow the area's cell ids, not the grid's cell numbers: a pick shows
// the figures at the cell's place in the area, and an id outside the area shows nothing.
void TestNexradLayer::pickedCellFillsPropertyTable()
{
    PromptRecorder prompts;
    XNEXRADStageIVItem* item = addLayer();
    QVERIFY(item);
    ZNEXRADStageIV& map = *item->m_NexradData;
    auto* table = qobject_cast<XRMPropertyTable*>(item->m_PropertyTable);
    QVERIFY(table);
    const GridData& grid = map.m_GridData;
    int first = -1;
    int other = -1;
    for (int i = 0; i < map.m_CellsInArea.size() && other < 0; ++i) {
        if (grid.cellCounts.at(i) == 0)
            continue;
        if (first < 0)
            first = i;
        else if (grid.cellSums.at(i) != grid.cellSums.at(first))
            other = i;
    }
    QVERIFY(first >= 0 && other >= 0);

    item->FeaturePicked(QStringLiteral("-5"), -1);
    QCOMPARE(table->rowCount(), 0);
    int outside = 0;
    while (map.m_CellsInArea.contains(outside))
        ++outside;
    item->FeaturePicked(QString::number(outside), -1);
    QCOMPARE(table->rowCount(), 0);

    item->FeaturePicked(QString::number(map.m_CellsInArea.at(first)), -1);
    QCOMPARE(table->rowCount(), int(XRMPropertyTable::RowCount));
    const QString firstSum = table->item(XRMPropertyTable::SpanSumRow, 1)->text();
    QVERIFY(!firstSum.isEmpty());
    QVERIFY(!table->item(XRMPropertyTable::CellAreaRow, 1)->text().isEmpty());
    item->FeaturePicked(QString::number(map.m_CellsInArea.at(other)), -1);
    QVERIFY(table->item(XRMPropertyTable::SpanSumRow, 1)->text() != firstSum);
}

void TestNexradLayer::projectWithoutTheGridType()
{
    PromptRecorder prompts;
    XNEXRADStageIVItem* item = addLayer();
    QVERIFY(item);
    const QList<int> cells = item->m_NexradData->m_CellsInArea;
    const QString path = m_Service.app->m_ProjectFile;
    QCOMPARE(ProjectFileCycle::saveAndClose(*m_Window->m_FileMenu, path), 0);
    ProjectFileCycle::reopen(*m_Window->m_FileMenu, path);
    QCOMPARE(folder()->childCount(), 1);
    auto* restored = dynamic_cast<XNEXRADStageIVItem*>(folder()->child(0));
    QVERIFY(restored && restored->m_Created);
    QCOMPARE(restored->text(0), QStringLiteral("Stage IV precipitation #1"));
    QCOMPARE(restored->m_NexradData->m_CellsInArea, cells);
    QVERIFY(restored->childCount() > 0);

    QCOMPARE(ProjectFileCycle::saveAndClose(*m_Window->m_FileMenu, path), 0);
    // The project no longer has the grid type: the map is read but not drawn, without a word.
    const QString valley = m_Service.valley();
    QVERIFY(SqliteFile::exec(valley, QStringLiteral("DELETE FROM ProjectGridType WHERE ProjectID = 1 AND GridTypeID = 6")));
    DBGridTypeTable& types = m_Service.app->m_DBGridTypeTable;
    types.m_IDs.removeAll(kNexradType);
    ProjectFileCycle::reopen(*m_Window->m_FileMenu, path);
    QVERIFY(SqliteFile::exec(valley, QStringLiteral("INSERT INTO ProjectGridType (ProjectID, GridTypeID) VALUES (1, 6)")));
    types.fetch(false);
    QCOMPARE(folder()->childCount(), 0);
    QVERIFY(!prompts.texts().contains(QStringLiteral("Could not find any data within the selected area and time span.")));
}

void TestNexradLayer::demoLayerScreenshot()
{
    PromptRecorder prompts;
    XNEXRADStageIVItem* item = addLayer();
    QVERIFY(item);
    item->m_NexradData->m_ShowGrid = true;
    item->m_NexradData->m_Legend.m_Visible = true;
    item->CreateOnMapLegend();
    item->Redraw(true);
    const QList<int>& cells = item->m_NexradData->m_CellsInArea;
    const QString id = QString::number(cells.at(cells.size() / 2));
    item->FeaturePicked(id, -1);
    item->m_RMVisual->highlightFeature(id, true);
    QVERIFY(m_Service.app->m_HighlightActor1);
    QCOMPARE(item->m_RMVisual->m_MainProps->GetNumberOfItems(), 2);
    saveScreenshot(m_Window, QStringLiteral("nexrad-map.png"));
}

QTEST_MAIN(TestNexradLayer)
#include "tst_nexradlayer.moc"
