// Vegetation-index layers in a shown main window, through the local data service: new layers from
// the scene dialog (names, the usage line, no data, cancelled dialogs, an untitled project), the
// menus, legend rows and their redraws, "Zoom to", the View menu's date window, the setting and
// property tables, removal with the cache rows, and a layer saved, closed and reopened without a
// new request of values.
#include "support/LayerWindowFixture.h"
#include "support/LandsatAnswer.h"
#include "support/MenuProbe.h"
#include "support/ModalAnswer.h"
#include "support/ProjectFileCycle.h"
#include "support/PromptRecorder.h"
#include "support/Screenshot.h"
#include "support/LocalServerFiles.h"
#include "support/SqliteFile.h"
#include "support/TestPaths.h"
#include "support/PropGeometry.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "charts/XSliderControl.h"
#include "framework/XComboBox.h"
#include "framework/XObjectList.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XSettingDockWindow.h"
#include "layers/basemaps/LandsatDialog.h"
#include "layers/basemaps/VNDVI.h"
#include "layers/basemaps/XLSFolder.h"
#include "layers/basemaps/XNDVIItem.h"
#include "layers/basemaps/XNDVIPropertyTable.h"
#include "layers/basemaps/XNDVISettingTable.h"
#include "layers/basemaps/XNDVISymbolCheckListItem.h"
#include "layers/basemaps/ZNDVI.h"
#include "shell/FileMenu.h"
#include "shell/Mainform.h"
#include "shell/ViewMenu.h"

#include <QTemporaryDir>
#include <QTest>

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkMapper.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>
#include <vtkSmartPointer.h>

#include <cmath>
#include <memory>

namespace {

// Passed twice to every XUtility::utmToMercator call in this file, once after the hemisphere and
// once after the output pointers.
const QString kLayerWGE = QStringLiteral("WGE");

// Map coordinates of a position on the demo scenes' grid (zone 10 North, lower-left 560000 /
// 4240000, 1 km cells, 140 rows), in cells from its top-left corner.
QPointF demoGridPoint(double column, double row)
{
    // Worked example: column 50, row 70 gives easting 560000 + 50 × 1000 = 610000 and northing
    // 4240000 + (140 − 70) × 1000 = 4310000. Rows count down from the top edge at 4380000, so row
    // 140 is the bottom edge.
    double x = 0.0, y = 0.0;
    XUtility::utmToMercator(560000.0 + column * 1000.0, 4240000.0 + (140.0 - row) * 1000.0, 10, 'N', kLayerWGE, &x,
                            &y, kLayerWGE);
    return QPointF(x, y);
}

// The visual of a layer counting its rebuilds.
class CountingVisual : public VNDVI
{
public:
    using VNDVI::VNDVI;
    // Counts first and then delegates, so a rebuild that returns false still counts and the
    // drawing is the base class's own.
    bool Rebuild(bool render, bool unused) override
    {
        ++rebuilds;
        return VNDVI::Rebuild(render, unused);
    }
    // Starts at 0. countRebuilds sets it back to 0 after its own Redraw, so a test sees only the
    // rebuilds it causes.
    int rebuilds = 0;
};

} // namespace

// QTest runs initTestCase once, then init, a slot and cleanup for each slot and each data row,
// then cleanupTestCase. Every slot therefore starts with a fresh window and an empty folder over
// the same signed-in service.
class TestVegIndexLayer : public QObject, public LayerWindowFixture
{
    Q_OBJECT
private slots:
    // Starts the local service once and signs in with the demo account, which every slot relies
    // on.
    void initTestCase();
    // Opens a fresh window for each slot and each data row, so layers and cache rows never carry
    // over between slots.
    void init();
    void cleanup();
    void cleanupTestCase();

    void newLayersAreNamedAndLogged();
    void noDataMakesNoLayer();
    void closedDialogCreatesNothing_data();
    void closedDialogCreatesNothing();
    void untitledProjectRunsSaveAs();
    void folderMenuByState();
    void layerMenusByPlace();
    void legendRowsOfTheBreaks();
    void classRowsRedrawOnce();
    void zoomToASmallLayer();
    void dateWindow_data();
    void dateWindow();
    void settingTableEdits();
    void propertyRows_data();
    void propertyRows();
    void collapsedSectionStaysOnNextPick();
    void modifyRetrievesTheNewScenes();
    void removalDeletesTheCacheRows();
    void savedClosedAndReopened();
    void demoLayerScreenshot();

private:
    // qobject_cast yields null when the app's folder is not an XLSFolder. init checks this, so the
    // slots can dereference it.
    XLSFolder* folder() const { return qobject_cast<XLSFolder*>(m_Service.app->m_LandsatFolder); }
    // Returns the new layer, or null when the answered dialog leads to no layer. The default
    // answer is the one most slots use.
    XNDVIItem* addLayer(const LandsatAnswer& answer = LandsatAnswer());
    QStringList usageLines() const;
    int cacheRows() const;
    int valueRequests() const;
    // The first region cell with values over the span.
    static int cellWithValues(const XNDVIItem* item);
    // The item's visual replaced by one that counts its rebuilds (from 0).
    CountingVisual* countRebuilds(XNDVIItem* item);

};

void TestVegIndexLayer::initTestCase()
{
    // Done once for the whole run. Each slot then only opens and closes a window against this
    // service.
    startService();
    m_Service.signInDemo();
}

void TestVegIndexLayer::init()
{
    // The view, and so the region of "Current View", covers a few hundred cells in the grid's middle.
    openWindowOver(QStringLiteral("landsat.quorvel"), QDate(2014, 1, 1), QDate(2014, 12, 31), demoGridPoint(50.0, 70.0),
                   12000.0);
    // A failure here fails the slot before its body runs.
    QVERIFY(folder());
}

void TestVegIndexLayer::cleanup()
{
    // Closing the window after each slot discards its layers, so cache-row counts start from zero
    // in the next one.
    closeWindow();
}

void TestVegIndexLayer::cleanupTestCase()
{
    stopService();
}

XNDVIItem* TestVegIndexLayer::addLayer(const LandsatAnswer& answer)
{
    // The answer drives the scene dialog that the folder opens and hands back what the folder
    // created.
    return answer.addTo(this, folder());
}

QStringList TestVegIndexLayer::usageLines() const
{
    // Reads the service's run-time log rather than the project file. The slots compare the row
    // count before and after an action, so older lines do not matter.
    return SqliteFile::rows(m_Service.service.databaseFile(QStringLiteral("Quorvel")),
                            QStringLiteral("select LogMessage from RunTimeLog where LogMessage like '%XLSFolder::AddXItem%'"));
}

int TestVegIndexLayer::cacheRows() const
{
    // Counts only the cache rows whose key starts with "index.". An empty result reads as 0,
    // because value(0) then gives an empty value.
    return SqliteFile::rows(m_Service.app->m_ProjectFile,
                            QStringLiteral("select count(*) from tempRasters where GuidKey like 'index.%'"))
        .value(0)
        .toInt();
}

int TestVegIndexLayer::valueRequests() const
{
    int count = 0;
    // Each request-log line is split into fields. Only lines whose first field names the gzip
    // grid-data request count, and an empty line counts as nothing.
    for (const QStringList& line : LocalServerFiles::requestLog(m_Service.service.dataFolder()))
        count += line.value(0) == QLatin1String("GetNDVIGridDataGZip") ? 1 : 0;
    return count;
}

int TestVegIndexLayer::cellWithValues(const XNDVIItem* item)
{
    // cellIndices and cellCount are parallel vectors: position k holds a region cell's grid index
    // and its number of values over the span.
    const NDVIGridData& grid = item->m_ndviData->m_Grid;
    for (int k = 0; k < grid.cellIndices.size(); ++k) {
        // Returns the grid index, not the position k, so the result can go straight to
        // FeaturePicked as a feature id.
        if (grid.cellCount.at(k) > 0)
            return grid.cellIndices.at(k);
    }
    // -1 means no region cell has a value. Callers that pick this cell check for it first.
    return -1;
}

CountingVisual* TestVegIndexLayer::countRebuilds(XNDVIItem* item)
{
    // Built on the layer's own data, so it draws exactly what the replaced visual drew.
    auto* counting = new CountingVisual(item, item->m_ndviData);
    VNDVI* old = item->m_ndviVisual;
    // Taken off the renderer before the delete, so the renderer holds no props of a visual that no
    // longer exists.
    old->removeFromRenderer(m_Service.app->m_Renderer, false);
    // The selection pointer moves to the new visual before the old one is deleted, so it never
    // points at the freed object. This also keeps the picked cell selected.
    if (m_Service.app->m_SelectedItem == old)
        m_Service.app->m_SelectedItem = counting;
    delete old;
    // Both pointers are set because the layer reaches its visual through m_ndviVisual and through
    // the general m_Visual.
    item->m_ndviVisual = counting;
    item->m_Visual = counting;
    // Builds the new visual once so it has props, before the counter is cleared.
    item->Redraw(false);
    counting->rebuilds = 0;
    return counting;
}

void TestVegIndexLayer::newLayersAreNamedAndLogged()
{
    PromptRecorder prompts;
    const int logged = usageLines().size();
    XNDVIItem* first = addLayer();
    // On failure the message lists the prompts shown, which tells why no layer came back.
    QVERIFY2(first, qPrintable(prompts.texts().join(" | ")));
    QVERIFY(first->m_Created);
    QCOMPARE(first->text(0), QStringLiteral("Image #1"));
    QCOMPARE(first->type(), 118);
    QCOMPARE(folder()->type(), 3025);
    QCOMPARE(m_Service.app->m_ObjectList->currentItem(), first);
    // Adding a layer also makes it current, so both dock windows show that layer's tables.
    QCOMPARE(m_Service.app->m_SettingDockWindow->m_CurrentTable, first->m_SettingTable);
    QCOMPARE(m_Service.app->m_PropertyDockWindow->m_CurrentTable, first->m_PropertyTable);
    // Exactly one usage line is written for each successful Add.
    QCOMPARE(usageLines().size(), logged + 1);
    QVERIFY(prompts.messages.isEmpty());
    QVERIFY(first->m_ndviData->m_Grid.cellIndices.size() > 100);
    QCOMPARE(first->m_ndviVisual->m_MainProps->GetNumberOfItems(), 1);
    // A single default layer leaves three "index." cache rows. The removal slot relies on this:
    // two layers give 6 rows, and 3 remain after one is removed.
    QCOMPARE(cacheRows(), 3);

    XNDVIItem* second = addLayer();
    QVERIFY(second);
    QCOMPARE(second->text(0), QStringLiteral("Image #2"));
    XNDVIItem* third = addLayer();
    QVERIFY(third);
    QCOMPARE(third->text(0), QStringLiteral("Image #3"));
    // With "Image #1" and "Image #3" present the next layer takes the free number.
    delete second;
    // Numbering takes the lowest free number, not the count plus one, so 2 is reused here and no 4
    // appears.
    XNDVIItem* fourth = addLayer();
    QVERIFY(fourth);
    QCOMPARE(fourth->text(0), QStringLiteral("Image #2"));
}

void TestVegIndexLayer::noDataMakesNoLayer()
{
    PromptRecorder prompts;
    const int logged = usageLines().size();
    // The reference is the first scene; the last one lies on a coarser grid, so its values never
    // match the region's cells and the retrieval ends without data.
    LandsatAnswer answer;
    answer.scenes = QStringList { QStringLiteral("LC80440332014068LGN00"), QStringLiteral("LC80440332015247LGN00") };
    answer.end = QDate(2015, 9, 30);
    // A null return means the retrieval ended without a layer.
    QVERIFY(!addLayer(answer));
    QCOMPARE(folder()->childCount(), 0);
    QVERIFY(prompts.texts().contains(QStringLiteral("Could not find any data within the selected area and time span.")));
    // A failed Add writes no usage line; only created layers are logged.
    QCOMPARE(usageLines().size(), logged);
    // The first scene's cache row went with the discarded layer.
    QCOMPARE(cacheRows(), 0);
}

void TestVegIndexLayer::closedDialogCreatesNothing_data()
{
    // Two ways of leaving the dialog that must behave alike: the Cancel button and closing the
    // window.
    QTest::addColumn<bool>("closeButton");
    QTest::newRow("Cancel") << false;
    QTest::newRow("the close button") << true;
}

void TestVegIndexLayer::closedDialogCreatesNothing()
{
    QFETCH(bool, closeButton);
    PromptRecorder prompts;
    // All scenes are chosen before leaving, so an empty result proves the cancel path creates
    // nothing even with a full selection.
    answerRunning<LandsatDialog>(this, [closeButton](LandsatDialog* dialog) {
        dialog->addAllClicked();
        if (closeButton)
            dialog->close();
        else
            dialog->pbCancel->click();
    });
    // Called directly instead of through the menu. The handler above answers the dialog that this
    // call runs.
    folder()->AddXItem();
    QCOMPARE(folder()->childCount(), 0);
    QVERIFY(prompts.messages.isEmpty());
    // Cancelling writes no cache row, since no retrieval started.
    QCOMPARE(cacheRows(), 0);
}

void TestVegIndexLayer::untitledProjectRunsSaveAs()
{
    PromptRecorder prompts;
    // This name marks the project as never saved, which makes "Add..." ask for a save first.
    m_Service.app->m_ProjectFile = QStringLiteral("untitled");
    bool opened = false;
    // The watch ends with the test: no dialog may open while it lives.
    QObject scope;
    // The handler only records that the dialog appeared, then rejects it so the slot cannot hang.
    answerShown<LandsatDialog>(&scope, [&opened](LandsatDialog* dialog) {
        opened = true;
        dialog->reject();
    });
    // Save As is cancelled: "Add..." ends before the scene dialog.
    folder()->AddXItem();
    QCOMPARE(prompts.texts(), QStringList { QStringLiteral("Please save the current file first.") });
    // Exactly one file request is recorded: the Save As that the prompt leads to.
    QCOMPARE(prompts.fileRequests.size(), 1);
    QVERIFY(!opened);
    QCOMPARE(folder()->childCount(), 0);
    // A cancelled Save As leaves the project name as it was.
    QCOMPARE(m_Service.app->m_ProjectFile, QStringLiteral("untitled"));
}

void TestVegIndexLayer::folderMenuByState()
{
    PromptRecorder prompts;
    QStringList seen;
    // Stores the described menu in seen and returns it, so a failed comparison still leaves the
    // last menu to inspect.
    auto folderMenu = [&]() {
        seen = MenuProbe::describeOpened([&] { folder()->contextMenu(); });
        return seen;
    };
    // An empty folder offers only Add: show, hide and remove need a layer.
    QCOMPARE(folderMenu(), QStringList { QStringLiteral("Add...") });
    QVERIFY(addLayer());
    QCOMPARE(folderMenu(),
             (QStringList { "Add...", "-", "Show All Items", "Hide All Items", "-", "Remove All Items" }));
    // During a load the layers may not all be removed.
    m_Service.app->m_Loading = true;
    const QStringList loading = folderMenu();
    // The flag is cleared before the comparison, so a failed QCOMPARE, which returns at once, does
    // not leave the app marked as loading.
    m_Service.app->m_Loading = false;
    QCOMPARE(loading, (QStringList { "Add...", "-", "Show All Items", "Hide All Items" }));
}

void TestVegIndexLayer::layerMenusByPlace()
{
    PromptRecorder prompts;
    XNDVIItem* first = addLayer();
    QVERIFY(first);
    // The entries shared by every layer menu. Move entries follow only when there is a neighbour
    // to swap with.
    const QStringList common = { "Show All Items", "Hide All Items", "-", "Export Data", "-", "Zoom to", "-",
                                 "Modify...", "-", "Remove Item", "-" };
    QStringList seen;
    seen = MenuProbe::describeOpened([&] { first->contextMenu(); });
    QCOMPARE(seen, common);
    XNDVIItem* second = addLayer();
    QVERIFY(second);
    seen = MenuProbe::describeOpened([&] { first->contextMenu(); });
    // The first of two layers can only move down.
    QCOMPARE(seen, common + QStringList { "Move Down" });
    seen = MenuProbe::describeOpened([&] { second->contextMenu(); });
    // The last layer can only move up, so the order follows creation.
    QCOMPARE(seen, common + QStringList { "Move Up" });
}

void TestVegIndexLayer::legendRowsOfTheBreaks()
{
    PromptRecorder prompts;
    XNDVIItem* item = addLayer();
    QVERIFY(item);
    QVERIFY(item->childCount() > 1);
    // Three breaks make two classes, 0 to 0.2 and 0.2 to 0.4. The third flag belongs to the last
    // break, which has no row.
    ClassificationParameters classes;
    classes.m_ClassColors.insert(0.0, Qt::red);
    classes.m_ClassColors.insert(0.2, Qt::green);
    classes.m_ClassColors.insert(0.4, Qt::blue);
    classes.m_ClassVisible = { true, false, true };
    item->m_ndviData->setCurrentClassification(classes);
    // legendPixmap rebuilds the layer's child rows from the current classification, so the counts
    // below reflect it.
    item->legendPixmap();
    QCOMPARE(item->childCount(), 2);
    // Each row's label is built as a leading space, then the lower break, " to " and the upper
    // break.
    QCOMPARE(item->child(0)->text(0), QStringLiteral(" 0 to 0.2"));
    QCOMPARE(item->child(1)->text(0), QStringLiteral(" 0.2 to 0.4"));
    // The swatch of each row is its lower break's colour; the check box its class's flag.
    QCOMPARE(item->child(0)->data(0, Qt::DecorationRole).value<QPixmap>().toImage().pixelColor(7, 7), QColor(Qt::red));
    QCOMPARE(item->child(1)->data(0, Qt::DecorationRole).value<QPixmap>().toImage().pixelColor(7, 7),
             QColor(Qt::green));
    QCOMPARE(item->child(0)->checkState(0), Qt::Checked);
    QCOMPARE(item->child(1)->checkState(0), Qt::Unchecked);
    // Set on the unchecked row once the legend is rebuilt.
    QVERIFY(static_cast<XNDVISymbolCheckListItem*>(item->child(1))->m_Armed);
    // A display type without classes has no rows.
    item->m_ndviData->m_DisplayType = 1;
    item->legendPixmap();
    // Rows left from the earlier classification are removed, not merely hidden.
    QCOMPARE(item->childCount(), 0);
}

void TestVegIndexLayer::classRowsRedrawOnce()
{
    PromptRecorder prompts;
    XNDVIItem* item = addLayer();
    QVERIFY(item);
    // Counting starts after the swap, so the rebuilds below come only from the legend actions.
    CountingVisual* visual = countRebuilds(item);
    const int cell = cellWithValues(item);
    QVERIFY(cell >= 0);
    // A pick by feature id fills the property table for that cell. -1 is passed as the second
    // argument.
    item->FeaturePicked(QString::number(cell), -1);
    auto* table = qobject_cast<XNDVIPropertyTable*>(item->m_PropertyTable);
    const QString columnRow = table->item(XNDVIPropertyTable::ColumnRowRow, 1)->text();
    // The column/row text assumes a grid 100 cells wide. Worked example: cell 7052 reads "52/70".
    QCOMPARE(columnRow, QStringLiteral("%1/%2").arg(cell % 100).arg(cell / 100));

    // A click on one row's check box: one redraw, and the picked cell stays shown.
    QVERIFY(item->childCount() > 2);
    // Unchecking a row updates the class flag and redraws straight away.
    item->child(0)->setCheckState(0, Qt::Unchecked);
    // One rebuild for one row.
    QCOMPARE(visual->rebuilds, 1);
    QVERIFY(!item->m_ndviData->currentClassification()->m_ClassVisible.at(0));
    QCOMPARE(m_Service.app->m_SelectedItem, visual);
    QCOMPARE(m_Service.app->m_SelectedFeatureID, QString::number(cell));
    // The table still shows the same cell, so the redraw kept the pick.
    QCOMPARE(table->item(XNDVIPropertyTable::ColumnRowRow, 1)->text(), columnRow);

    visual->rebuilds = 0;
    // Every row is switched at once, but the layer still rebuilds only once, not once per row.
    item->hideAllItems();
    QCOMPARE(visual->rebuilds, 1);
    for (int i = 0; i < item->childCount(); ++i)
        QCOMPARE(item->child(i)->checkState(0), Qt::Unchecked);
    for (int i = 0; i < item->childCount(); ++i)
        QVERIFY(!item->m_ndviData->currentClassification()->m_ClassVisible.at(i));
    // With all classes hidden nothing is drawn, so the layer holds no prop and its selection is
    // released.
    QCOMPARE(visual->m_MainProps->GetNumberOfItems(), 0);
    QVERIFY(m_Service.app->m_SelectedItem != visual);

    visual->rebuilds = 0;
    item->showAllItems();
    // Showing all rows is also a single rebuild, and it brings the one prop back.
    QCOMPARE(visual->rebuilds, 1);
    QCOMPARE(visual->m_MainProps->GetNumberOfItems(), 1);
}

void TestVegIndexLayer::zoomToASmallLayer()
{
    PromptRecorder prompts;
    XNDVIItem* item = addLayer();
    QVERIFY(item);
    // A layer 800 × 600 map units large: the view shows 1000 units, not the layer's size.
    const QPointF centre = demoGridPoint(40.0, 60.0);
    // The extents are stored as x minimum, y minimum, x maximum, y maximum, in map units.
    double* e = item->m_ndviData->m_Extents;
    e[0] = centre.x() - 400.0;
    e[2] = centre.x() + 400.0;
    e[1] = centre.y() - 300.0;
    e[3] = centre.y() + 300.0;
    // Cleared first so the check below shows that ZoomTo itself marks the project modified.
    m_Service.app->m_Modified = false;
    item->ZoomTo();
    QVERIFY(m_Service.app->m_Modified);
    // Each side is raised to 1000 units, then a 10% margin is added. Worked example with assumed
    // view factors of 2 per width and 1.5 per height: max(500, 666.7) × 1.1 ≈ 733.3.
    const double expected = 1.1
        * std::max(1000.0 / m_Service.app->m_ViewWidthPerScale, 1000.0 / m_Service.app->m_ViewHeightPerScale);
    const double scale = m_Service.app->m_Camera->GetParallelScale();
    // A relative tolerance, because the scale depends on the window's size.
    QVERIFY2(std::fabs(scale - expected) < 1e-6 * expected, qPrintable(QStringLiteral("%1 for %2").arg(scale).arg(expected)));
    double focus[3] = {};
    m_Service.app->m_Camera->GetFocalPoint(focus);
    // The camera centres on the layer's centre within a thousandth of a unit.
    QVERIFY(std::fabs(focus[0] - centre.x()) < 1e-3 && std::fabs(focus[1] - centre.y()) < 1e-3);
}

void TestVegIndexLayer::dateWindow_data()
{
    QTest::addColumn<int>("displayType");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<int>("stepValues");           // the window's scenes × the region's cells, at most
    QTest::addColumn<bool>("redrawn");
    // Display type 0 draws span means, so a new date window must leave the drawn prop untouched.
    QTest::newRow("entire span: the map stays") << 0 << QDate(2014, 6, 1) << QDate(2014, 6, 30) << 1 << false;
    // A window that holds no scene gives a step count of 0 and still no redraw.
    QTest::newRow("entire span, a window without scenes") << 0 << QDate(2013, 1, 1) << QDate(2013, 12, 31) << 0
                                                           << false;
    // Display type 2 draws the step's means, so the new window replaces the prop.
    QTest::newRow("current time step: redrawn") << 2 << QDate(2014, 6, 1) << QDate(2014, 6, 30) << 1 << true;
}

void TestVegIndexLayer::dateWindow()
{
    QFETCH(int, displayType);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(int, stepValues);
    QFETCH(bool, redrawn);
    PromptRecorder prompts;
    XNDVIItem* item = addLayer();
    QVERIFY(item);
    item->m_ndviData->m_DisplayType = displayType;
    // Redrawn so the prop captured below already matches the chosen display type.
    item->Redraw(false);
    const int cell = cellWithValues(item);
    // Picked so the property table shows the step rows for this cell.
    item->FeaturePicked(QString::number(cell), -1);
    // Held, so that a redraw's new prop cannot take the old one's address.
    const vtkSmartPointer<vtkProp> before = vtkProp::SafeDownCast(item->m_ndviVisual->m_MainProps->GetItemAsObject(0));
    QVERIFY(before);
    // Counted before the date change, so any request the change makes would show.
    const int requests = valueRequests();

    m_Service.app->m_StartDate = start;
    m_Service.app->m_EndDate = end;
    // The app's dates are set first, because the change reacts to this signal rather than to the
    // stored dates.
    emit m_Window->m_ViewMenu->DateChanged(start, end);
    const ZNDVI& d = *item->m_ndviData;
    // With scenes in the window the step count lies between 1 and the number of region cells;
    // without them it is exactly 0.
    QVERIFY(stepValues ? d.m_StepCount > 0 && d.m_StepCount <= d.m_Grid.cellIndices.size() : d.m_StepCount == 0);
    // A new prop address means the layer was redrawn. Holding the old prop ensures the address
    // cannot be reused.
    QCOMPARE(vtkProp::SafeDownCast(item->m_ndviVisual->m_MainProps->GetItemAsObject(0)) != before.Get(), redrawn);
    // The time step comes from the cache rows alone.
    QCOMPARE(valueRequests(), requests);
    auto* table = qobject_cast<XNDVIPropertyTable*>(item->m_PropertyTable);
    const QString form = QStringLiteral("MM/dd/yyyy");
    QCOMPARE(table->item(XNDVIPropertyTable::StepRangeRow, 1)->text(),
             start.toString(form) + QStringLiteral(" - ") + end.toString(form));
    // The picked cell's position in the parallel vectors, used to read its step count.
    const int k = d.m_Grid.cellIndices.indexOf(cell);
    QCOMPARE(table->item(XNDVIPropertyTable::StepCountRow, 1)->text(), QString::number(d.m_Grid.stepCellCount.at(k)));
}

void TestVegIndexLayer::settingTableEdits()
{
    PromptRecorder prompts;
    XNDVIItem* item = addLayer();
    QVERIFY(item);
    auto* table = qobject_cast<XNDVISettingTable*>(item->m_SettingTable);
    QVERIFY(table);
    // The setting table has twelve rows.
    QCOMPARE(table->rowCount(), 12);
    QCOMPARE(table->item(XNDVISettingTable::NameRow, 1)->text(), QStringLiteral("Image #1"));
    auto* displayTypes = qobject_cast<XComboBox*>(table->cellWidget(XNDVISettingTable::DisplayTypeRow, 1));
    QCOMPARE(displayTypes->count(), 2);
    // The combo's second entry carries display type 2, so choosing index 1 selects the current
    // time step.
    QCOMPARE(displayTypes->itemData(1).toInt(), 2);

    // The display type it already has: no aggregation.
    item->m_ndviData->m_StepCount = -5;
    emit table->cellChanged(XNDVISettingTable::DisplayTypeRow, 1);
    QCOMPARE(item->m_ndviData->m_StepCount, -5);
    // Another one aggregates the step again and takes its classes' legend rows.
    item->m_ndviData->m_StepClasses.m_ClassColors = { { -10000.0, Qt::red }, { 10000.0, Qt::blue } };
    item->m_ndviData->m_StepClasses.m_ClassVisible = { true, true };
    displayTypes->setCurrentIndex(1);
    // The table acts on cellChanged, so the signal is emitted by hand after the combo is changed.
    emit table->cellChanged(XNDVISettingTable::DisplayTypeRow, 1);
    QCOMPARE(item->m_ndviData->m_DisplayType, 2);
    QVERIFY(item->m_ndviData->m_StepCount > 0);
    QCOMPARE(item->childCount(), 1);
    QCOMPARE(item->child(0)->text(0), QStringLiteral(" -10000 to 10000"));
    QCOMPARE(item->m_ndviVisual->m_MainProps->GetNumberOfItems(), 1);

    // "Reset Legend" moves both sliders also while the legend is hidden.
    LogoData& legend = item->m_ndviData->m_Legend;
    // The legend is hidden, which shows that the reset does not depend on it being visible.
    QVERIFY(!legend.m_Visible);
    legend.m_Opacity = 30.0;
    legend.m_WidthSetting = 40;
    auto slider = [table](int row) { return qobject_cast<XSliderControl*>(table->cellWidget(row, 1)); };
    slider(XNDVISettingTable::LegendOpacityRow)->setValue(30.0f);
    // The data and both sliders are set away from their defaults, so the reset must change each of
    // them.
    slider(XNDVISettingTable::LegendWidthRow)->setValue(40.0f);
    emit table->cellChanged(XNDVISettingTable::ResetLegendRow, 1);
    // The reset defaults are 85 for opacity and 20 for width, applied to the sliders and to the
    // legend's data alike.
    QCOMPARE(slider(XNDVISettingTable::LegendOpacityRow)->value(), 85.0f);
    QCOMPARE(slider(XNDVISettingTable::LegendWidthRow)->value(), 20.0f);
    QCOMPARE(legend.m_Opacity, 85.0);
    QCOMPARE(legend.m_WidthSetting, 20);

    // "Width" from a stored width of 0 keeps the legend's size.
    legend.m_WidthSetting = 0;
    legend.m_Size.x = 150.0;
    slider(XNDVISettingTable::LegendWidthRow)->setValue(30.0f);
    // There is no earlier width to scale from, so only the stored setting changes.
    emit table->cellChanged(XNDVISettingTable::LegendWidthRow, 1);
    QCOMPARE(legend.m_WidthSetting, 30);
    QCOMPARE(legend.m_Size.x, 150.0);
    // From 30 to 60 the width doubles.
    slider(XNDVISettingTable::LegendWidthRow)->setValue(60.0f);
    emit table->cellChanged(XNDVISettingTable::LegendWidthRow, 1);
    // The size is scaled by the new setting over the old one: 150 × 60 / 30 = 300.
    QCOMPARE(legend.m_Size.x, 300.0);

    // Not pickable: the cells are drawn without a pick.
    table->item(XNDVISettingTable::PickableRow, 1)->setCheckState(Qt::Unchecked);
    QVERIFY(!item->m_ndviData->m_Pickable);
    QVERIFY(!vtkProp::SafeDownCast(item->m_ndviVisual->m_MainProps->GetItemAsObject(0))->GetPickable());
}

void TestVegIndexLayer::propertyRows_data()
{
    QTest::addColumn<bool>("inRegion");           // a region cell with values, or cell 0 outside the region
    QTest::addColumn<QDate>("start");             // the View menu's window
    QTest::addColumn<QDate>("end");
    QTest::addColumn<bool>("noColumns");          // the grid has lost its columns
    // Rows 5 to 8 and 11 to 14: 'v' a value, '0' the count 0, '-' "--".
    QTest::addColumn<QString>("figures");

    // Span rows 5 to 8 and step rows 11 to 14 all hold figures.
    QTest::newRow("a cell with values in span and step") << true << QDate(2014, 1, 1) << QDate(2014, 12, 31) << false
                                                         << "vvvvvvvv";
    // A 2013 window: the span rows keep their figures, the step count shows 0 and the other step
    // rows show "--".
    QTest::newRow("a cell without values in the time step") << true << QDate(2013, 1, 1) << QDate(2013, 12, 31)
                                                             << false << "vvvv0---";
    // Cell 0 lies outside the demo region, so every figure reads "--".
    QTest::newRow("a cell outside the region") << false << QDate(2014, 1, 1) << QDate(2014, 12, 31) << false
                                               << "--------";
    // Without columns only the column/row text changes; the figures still come from the cell's
    // position.
    QTest::newRow("a grid without columns") << true << QDate(2014, 1, 1) << QDate(2014, 12, 31) << true << "vvvvvvvv";
}

void TestVegIndexLayer::propertyRows()
{
    QFETCH(bool, inRegion);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(bool, noColumns);
    QFETCH(QString, figures);
    PromptRecorder prompts;
    XNDVIItem* item = addLayer();
    QVERIFY(item);
    ZNDVI& d = *item->m_ndviData;
    m_Service.app->m_StartDate = start;
    m_Service.app->m_EndDate = end;
    // Aggregated directly, so the step values are ready before the pick fills the table.
    d.aggregateTimeStep(start, end);
    const int cell = inRegion ? cellWithValues(item) : 0;
    QVERIFY(cell >= 0);
    // Checks that each row picks the kind of cell it claims to.
    QCOMPARE(d.m_Grid.cellIndices.contains(cell), inRegion);
    if (noColumns)
        d.m_Grid.ncols = 0;
    item->FeaturePicked(QString::number(cell), -1);
    auto* table = qobject_cast<XNDVIPropertyTable*>(item->m_PropertyTable);
    // The property table has fifteen rows, whichever cell is picked.
    QCOMPARE(table->rowCount(), 15);
    const auto text = [table](int row) { return table->item(row, 1)->text(); };
    QCOMPARE(text(XNDVIPropertyTable::ColumnRowRow),
             noColumns ? QStringLiteral("--/--") : QStringLiteral("%1/%2").arg(cell % 100).arg(cell / 100));
    QVERIFY(text(XNDVIPropertyTable::ShadedAreaRow).endsWith(QLatin1String(" [KM^2]")));
    QVERIFY(text(XNDVIPropertyTable::SpanRangeRow).contains(QLatin1String(" - ")));
    QCOMPARE(text(XNDVIPropertyTable::StepRangeRow),
             start.toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral(" - ") + end.toString(QStringLiteral("MM/dd/yyyy")));
    // The span figures, then the step figures, matched against figures in the same order.
    const int rows[8] = { 5, 6, 7, 8, 11, 12, 13, 14 };
    for (int i = 0; i < 8; ++i) {
        const QString shown = text(rows[i]);
        const QChar kind = figures.at(i);
        if (kind == QLatin1Char('-'))
            QCOMPARE(shown, QStringLiteral("--"));
        else if (kind == QLatin1Char('0'))
            QCOMPARE(shown, QStringLiteral("0"));
        else
            QVERIFY2(shown != QLatin1String("--") && shown != QLatin1String("0"), qPrintable(QString::number(rows[i])));
    }
    // The exact figures are checked only when the span rows hold values, using the parallel
    // vectors at the cell's position.
    if (figures.at(0) == QLatin1Char('v')) {
        const int k = d.m_Grid.cellIndices.indexOf(cell);
        QCOMPARE(text(XNDVIPropertyTable::SpanCountRow), QString::number(d.m_Grid.cellCount.at(k)));
        // The maximum is printed with 'G' and 15 digits, so the text must match that format
        // exactly.
        QCOMPARE(text(XNDVIPropertyTable::SpanMaxRow), QString::number(d.m_Grid.cellMax.at(k), 'G', 15));
    }
}

void TestVegIndexLayer::collapsedSectionStaysOnNextPick()
{
    PromptRecorder prompts;
    XNDVIItem* item = addLayer();
    QVERIFY(item);
    const NDVIGridData& grid = item->m_ndviData->m_Grid;
    // Picks the first region cell, whatever its values.
    item->FeaturePicked(QString::number(grid.cellIndices.at(0)), -1);
    auto* table = qobject_cast<XNDVIPropertyTable*>(item->m_PropertyTable);
    // A click on column 0 of the span section's header row collapses that section and records it
    // in the data.
    table->CellClicked(XNDVIPropertyTable::SpanSectionRow, 0);
    QVERIFY(!item->m_ndviData->m_SectionOpen[2]);
    // A pick of another cell rebuilds the table. The section stays collapsed because the stored
    // flag is read again.
    item->FeaturePicked(QString::number(grid.cellIndices.at(1)), -1);
    for (int row = XNDVIPropertyTable::SpanRangeRow; row <= XNDVIPropertyTable::SpanMeanRow; ++row)
        QVERIFY(table->isRowHidden(row));
    // Only the span section is collapsed; the step rows stay visible.
    QVERIFY(!table->isRowHidden(XNDVIPropertyTable::StepCountRow));
    const QIcon closed(QStringLiteral(":/images/IndicatorClose.png"));
    // QIcon has no equality, so both icons are compared as 16-pixel images.
    QCOMPARE(table->item(XNDVIPropertyTable::SpanSectionRow, 0)->icon().pixmap(16).toImage(),
             closed.pixmap(16).toImage());
    // A second click opens the section again.
    table->CellClicked(XNDVIPropertyTable::SpanSectionRow, 0);
    QVERIFY(!table->isRowHidden(XNDVIPropertyTable::SpanMeanRow));
}

void TestVegIndexLayer::modifyRetrievesTheNewScenes()
{
    PromptRecorder prompts;
    XNDVIItem* item = addLayer();
    QVERIFY(item);
    QCOMPARE(cacheRows(), 3);
    LandsatAnswer one;
    one.scenes = QStringList { QStringLiteral("LC80440332014164LGN00") };
    // Readies the answer for the next scene dialog, which Modify opens.
    one.answerNext(this);
    item->Modify();
    QCOMPARE(item->m_ndviData->m_SceneIDs, one.scenes);
    // The first chosen scene becomes the reference.
    QCOMPARE(item->m_ndviData->m_ReferenceSceneID, one.scenes.first());
    // The old scenes' cache rows went with the new retrieval.
    QCOMPARE(cacheRows(), 1);
    // Modifying keeps the layer's name and rebuilds its legend rows.
    QCOMPARE(item->text(0), QStringLiteral("Image #1"));
    QVERIFY(item->childCount() > 0);
}

void TestVegIndexLayer::removalDeletesTheCacheRows()
{
    PromptRecorder prompts;
    XNDVIItem* first = addLayer();
    XNDVIItem* second = addLayer();
    QVERIFY(first && second);
    // Three rows for each layer.
    QCOMPARE(cacheRows(), 6);
    m_Service.app->m_ObjectList->setCurrentItem(first);
    // The Yes answer is queued before removal, because removeObject asks for confirmation.
    prompts.buttonAnswers << QMessageBox::Yes;
    m_Service.app->m_ObjectList->removeObject();
    // Polled until it matches or times out, because the removal may finish only after events are
    // processed.
    QTRY_COMPARE(folder()->childCount(), 1);
    // Only the other layer's rows remain.
    QCOMPARE(cacheRows(), 3);
}

void TestVegIndexLayer::savedClosedAndReopened()
{
    PromptRecorder prompts;
    XNDVIItem* item = addLayer();
    QVERIFY(item);
    const ZNDVI& d = *item->m_ndviData;
    // These are captured before closing, since the layer and its data are destroyed with the
    // project.
    const QString guid = d.m_GuidKey;
    const QVector<int> cells = d.m_Grid.cellIndices;
    const QVector<double> sums = d.m_Grid.cellSum;
    const QVector<int> stepCounts = d.m_Grid.stepCellCount;
    // The point count of the first drawn surface, compared after reopening to show the same cells
    // are drawn.
    const vtkIdType points = PropGeometry::first(item->m_ndviVisual->m_MainProps)->GetNumberOfPoints();
    const QString path = m_Service.app->m_ProjectFile;
    // saveAndClose is expected to return 0. The folder is then empty.
    QCOMPARE(ProjectFileCycle::saveAndClose(*m_Window->m_FileMenu, path), 0);
    QCOMPARE(folder()->childCount(), 0);
    // Counted after closing and before reopening, so only requests made while restoring would
    // show.
    const int requests = valueRequests();
    ProjectFileCycle::reopen(*m_Window->m_FileMenu, path);
    QCOMPARE(folder()->childCount(), 1);
    // The reopened project rebuilds the layer as the folder's only child.
    auto* restored = dynamic_cast<XNDVIItem*>(folder()->child(0));
    QVERIFY(restored && restored->m_Created);
    QCOMPARE(restored->text(0), QStringLiteral("Image #1"));
    const ZNDVI& r = *restored->m_ndviData;
    // The same key ties the restored layer to its saved cache rows.
    QCOMPARE(r.m_GuidKey, guid);
    QCOMPARE(r.m_Grid.cellIndices, cells);
    QCOMPARE(r.m_Grid.cellSum, sums);
    QCOMPARE(r.m_Grid.stepCellCount, stepCounts);
    QVERIFY(restored->childCount() > 0);
    // The same cells on the map, and no value asked of the service.
    restored->Redraw(false);
    QVERIFY(PropGeometry::first(restored->m_ndviVisual->m_MainProps));
    QCOMPARE(PropGeometry::first(restored->m_ndviVisual->m_MainProps)->GetNumberOfPoints(), points);
    // The restored layer was drawn from saved data alone: no grid values were requested.
    QCOMPARE(valueRequests(), requests);
}

void TestVegIndexLayer::demoLayerScreenshot()
{
    PromptRecorder prompts;
    const QPointF centre = demoGridPoint(50.0, 70.0);
    // The layer's region is the view at creation, so the view is set before adding.
    m_Service.app->m_Canvas->jumpTo(centre.x(), centre.y(), 25000.0);
    XNDVIItem* item = addLayer();
    QVERIFY(item);
    // The region (the view of its creation) in the middle of a wider view, with its legend.
    m_Service.app->m_Canvas->jumpTo(centre.x(), centre.y(), 40000.0);
    item->m_ndviData->m_Legend.m_Visible = true;
    // The legend is made visible before it is created and before the full redraw, so it appears in
    // the image.
    item->CreateOnMapLegend();
    item->Redraw(true);
    QCOMPARE(item->m_ndviVisual->m_MainProps->GetNumberOfItems(), 1);
    // Row 70, column 52 on the 100-column grid, two columns east of the view's centre cell.
    const int cell = 70 * 100 + 52;
    QVERIFY(item->m_ndviData->m_Grid.cellIndices.contains(cell));
    item->FeaturePicked(QString::number(cell), -1);
    // The pick selects the layer's visual and creates the outline actor.
    QCOMPARE(m_Service.app->m_SelectedItem, item->m_ndviVisual);
    QVERIFY(m_Service.app->m_HighlightActor1);
    QCOMPARE(qobject_cast<XNDVIPropertyTable*>(item->m_PropertyTable)->item(XNDVIPropertyTable::ColumnRowRow, 1)->text(),
             QStringLiteral("52/70"));
    // Taken last, with the pick outline and the legend shown.
    saveScreenshot(m_Window.get(), QStringLiteral("vegetation-index.png"));
}

// Creates the application object and runs every slot in declaration order.
QTEST_MAIN(TestVegIndexLayer)
#include "tst_vegindexlayer.moc"
