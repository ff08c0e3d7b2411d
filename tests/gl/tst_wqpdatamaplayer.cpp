// Water Quality Portal data maps in a shown main window against devweb:
// "Add..." through the real creation dialog (names, the empty result,
// cancel, the usage line), legend rows per class and Hide All, both dock
// tables (unit, span and value kind re-aggregating without a download, the
// shared section flag, Reset Legend), "Zoom to", the shapefile read back
// with OGR, maps saved and reopened, and a demo picture.
#include "EnvSiteMapFixture.h"

#include "support/DevWeb.h"
#include "support/FolderAdd.h"
#include "support/MenuProbe.h"
#include "support/PortalEndpoint.h"
#include "support/ProjectFileCycle.h"
#include "support/Screenshot.h"
#include "support/ShapefileReadBack.h"

#include "app/ObjectStore.h"
#include "layers/wqp/NWQMCLookup.h"
#include "layers/wqp/NWQMCPortal.h"
#include "layers/wqp/NWQMCTimeSeries.h"
#include "layers/wqp/VWQP_DM.h"
#include "layers/wqp/WQP_DMDialog.h"
#include "layers/wqp/WQP_DMShapefileExport.h"
#include "layers/wqp/XWQP_DMFolder.h"
#include "layers/wqp/XWQP_DMItem.h"
#include "layers/wqp/XWQP_DMPropertyTable.h"
#include "layers/wqp/XWQP_DMSettingTable.h"
#include "layers/wqp/XWQP_DMSymbolCheckListItem.h"
#include "layers/wqp/ZWQP_DM.h"
#include "shell/FileMenu.h"

#include <QDateEdit>
#include <QDir>
#include <QMenu>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <gdal.h>

#include <vtkCallbackCommand.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

namespace {

// Centre of every map in these tests: viewValleyMiddle converts it with mercator to aim the
// camera, and addStoredMapAt puts the first site exactly here and each later site further east.
constexpr double WqpMapLongitude = -121.7, WqpMapLatitude = 38.95;

// A result of the map's analyte: "unit value" on the day.
struct WqpResult
{
    QString unit;
    double value;
    // Stored as noon of this day, so a span that starts at 00:00 on the next day leaves the result
    // out, while a span ending at 23:59:59 on the same day keeps it.
    QDate day;
};

// Serialises a map's data with the object stream version into one block; the tests feed such
// blocks to openBlock and restoreItem as a reopened project would, and compare two blocks byte for
// byte to prove a round trip changed nothing.
QByteArray wqpMapBlock(ZWQP_DM* data)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(ZObjectData::StreamVersion);
    data->write(out);
    return bytes;
}

// Counts render window StartEvents while the observer in legendRowsAndHideAll is attached; it is
// reset to zero just before the counted call.
int wqpRenderCount = 0;

// A plain VTK callback: every argument is ignored and each call adds one render.
void wqpCountRender(vtkObject*, unsigned long, void*, void*)
{
    ++wqpRenderCount;
}

} // namespace

// Members used below but not declared here, such as m_Service, m_Window, openWindow and openBlock,
// come from the fixture base.
class TestWQPDataMapLayer : public QObject, public EnvSiteMapFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void addThroughTheDialog();
    void nothingFoundOrCancelled();
    void legendRowsAndHideAll();
    void menus();
    void settingTableUnit();
    void spanWithoutDownload();
    void spanRefused();
    void valueKindAndSizes();
    void resetLegendAndSections();
    void propertyTable();
    void zoomToOnePosition();
    void shapefile_data();
    void shapefile();
    void storedMapsComeBack();
    void demoScreenshot();

private:
    XWQP_DMFolder* mapFolder() const;
    // "Add..." answered in the real dialog with Nitrate over the current
    // view and the span; cancel rejects it. The new item, null for none.
    XWQP_DMItem* addByDialog(const QDate& start, const QDate& end, bool cancel = false);
    // A map of Nitrate over 2020 restored from a stream (no download): one
    // site per entry of results, 2 km apart eastward, classed by
    // setStandardClasses.
    XWQP_DMItem* addStoredMap(const QList<QList<WqpResult>>& results);
    // The same, every site on the valley's middle.
    XWQP_DMItem* addStoredMapAt(const QList<QList<WqpResult>>& results, double spacing);
    XWQP_DMSettingTable* settings(XWQP_DMItem* item) const;
    void viewValleyMiddle(double units);

    // Local server that the dialog's retrievals reach; its receivedCount lets tests prove that
    // changing unit, span or restoring a map sends no request.
    DevWeb m_Web;
    // Shared by all tests for project files and exported shapefiles; the shapefile rows use
    // separate subfolders so their file lists do not mix.
    QTemporaryDir m_Dir;
};

void TestWQPDataMapLayer::initTestCase()
{
    // Registers the reply pointer type so it can be passed through queued connections and signal
    // spies.
    qRegisterMetaType<QNetworkReply*>();
    // Registers the GDAL/OGR drivers so the exported shapefile can be opened again by
    // ShapefileReadBack.
    GDALAllRegister();
    QString error;
    // Stops the whole run with the server's error text if it cannot listen.
    QVERIFY2(m_Web.start(&error), qPrintable(error));
    // Points the portal at the loopback server's port before startFixture runs.
    NWQMCPortal::setSettings(PortalEndpoint::at(QStringLiteral("http"), QStringLiteral("127.0.0.1:%1").arg(m_Web.port())));
    startFixture();
    // Waits up to 20 seconds for the lookup to complete; no test starts before it is ready.
    QTRY_VERIFY_WITH_TIMEOUT(m_Service.app->m_NWQMCLookup->isComplete(), 20000);
}

void TestWQPDataMapLayer::init()
{
    // Each test gets a fresh window, and the map folder must exist in it.
    openWindow();
    QVERIFY(mapFolder());
    // The folder and everything above and below it are checked, so maps added later are drawn at
    // once.
    mapFolder()->setCheckedUpToRoot(true);
    mapFolder()->setChecked(true, true);
}

void TestWQPDataMapLayer::cleanup()
{
    // Closing the window after each test drops its maps; nothingFoundOrCancelled relies on this
    // when it expects an empty folder.
    closeWindow();
}

void TestWQPDataMapLayer::cleanupTestCase()
{
    // The server stops before the fixture that used it.
    m_Web.stop();
    stopFixture();
}

XWQP_DMFolder* TestWQPDataMapLayer::mapFolder() const
{
    // qobject_cast yields null if the folder has another type, which init's QVERIFY then reports.
    return qobject_cast<XWQP_DMFolder*>(m_Service.app->m_WQPDataMapFolder);
}

XWQP_DMSettingTable* TestWQPDataMapLayer::settings(XWQP_DMItem* item) const
{
    return qobject_cast<XWQP_DMSettingTable*>(item->m_SettingTable);
}

void TestWQPDataMapLayer::viewValleyMiddle(double units)
{
    // The first jump sets a known height of 10000 so that worldUnitsPerPixel is measured from a
    // fixed state.
    const QPointF centre = mercator(WqpMapLongitude, WqpMapLatitude);
    XCanvas3D* canvas = m_Service.app->m_Canvas;
    canvas->jumpTo(centre.x(), centre.y(), 10000.0);
    // Scales that height by units over the measured ratio, so afterwards one pixel spans about
    // units world units; e.g. a ratio of 50 at height 10000 and units 40 gives height 8000.
    canvas->jumpTo(centre.x(), centre.y(), 10000.0 * units / canvas->worldUnitsPerPixel(-20000.0));
}

XWQP_DMItem* TestWQPDataMapLayer::addByDialog(const QDate& start, const QDate& end, bool cancel)
{
    XWQP_DMFolder* folder = mapFolder();
    // The handler acts on the next creation dialog that is shown while FolderAdd::run below opens
    // it.
    answerShown<WQP_DMDialog>(this, [start, end, cancel](WQP_DMDialog* dialog) {
        if (cancel) {
            // Cancel closes the dialog without a retrieval, so no item is added.
            dialog->pbCancel->click();
            return;
        }
        dialog->cbAnalyte->setCurrentIndex(dialog->cbAnalyte->findText(QStringLiteral("Nitrate")));
        // The area is picked by index 0; because the area follows the current view, callers set
        // the view first.
        dialog->cbArea->setCurrentIndex(0);
        dialog->deStartDate->setDate(start);
        dialog->deEndDate->setDate(end);
        dialog->pbOK->click();
        // If OK leaves the dialog open, Cancel closes it so the test does not wait on a dialog
        // that stays open.
        if (dialog->isVisible())
            dialog->pbCancel->click();
    });
    // Starts "Add..." on the folder and returns the item it created, or null when none was added.
    return FolderAdd::run<XWQP_DMItem>(folder);
}

XWQP_DMItem* TestWQPDataMapLayer::addStoredMap(const QList<QList<WqpResult>>& results)
{
    return addStoredMapAt(results, 2000.0);
}

XWQP_DMItem* TestWQPDataMapLayer::addStoredMapAt(const QList<QList<WqpResult>>& results, double spacing)
{
    ZWQP_DM data;
    data.m_Analyte = QStringLiteral("Nitrate");
    data.m_Name = QStringLiteral("Nitrate #1");
    data.m_StartDateTime = QDateTime(QDate(2020, 1, 1), QTime(0, 0));
    // The end is the last second of the day, in the same form the setting table stores an end
    // date.
    data.m_EndDateTime = QDateTime(QDate(2020, 12, 31), QTime(23, 59, 59));
    // As a retrieval leaves it: "All" first, then the units met in the span (in the series
    // table's order, which differs between runs).
    data.m_Units = QStringList { QStringLiteral("All") };
    // With the unit "All", results in every unit are mapped until settingTableUnit chooses one.
    data.m_Unit = QStringLiteral("All");
    for (int i = 0; i < results.size(); ++i) {
        NWQMCSite site;
        site.m_SiteID = QStringLiteral("DVWA-%1").arg(i);
        site.m_SiteName = QStringLiteral("Demo site %1").arg(i);
        site.m_Latitude = WqpMapLatitude;
        // spacing/86000 turns metres into degrees of longitude at this latitude: 2000 m gives
        // about 0.0233 degrees, while a spacing of 0 stacks every site on one point.
        site.m_Longitude = WqpMapLongitude + i * spacing / 86000.0;
        data.m_Sites << site;
        auto* series = new NWQMCTimeSeries(site.m_SiteID, site.m_SiteName);
        for (const WqpResult& result : results.at(i)) {
            NWQMCTimeSeriesRecord record;
            record.m_Unit = result.unit;
            record.m_Value = result.value;
            record.m_DateValue = XUtility::dateTimeToSeconds(QDateTime(result.day, QTime(12, 0)));
            series->m_Records << record;
        }
        data.m_SeriesTable.insert(site.m_SiteID, series);
    }
    // Map records are derived from the sites and series first, and the standard classes are set
    // only after that.
    data.buildMapRecords();
    data.m_Classification.setStandardClasses();
    data.m_ItemChecked = true;
    data.m_ItemExpanded = true;
    // The data go through a stream and the folder's restore, so the item is built as a reopened
    // project builds it, with no download.
    QDataStream in(wqpMapBlock(&data));
    // openBlock reads the block header and returns the item kind; any other kind yields null.
    if (openBlock(in) != QStringLiteral("WQP Data Map"))
        return nullptr;
    const int before = mapFolder()->childCount();
    mapFolder()->restoreItem(in);
    // An unchanged child count means restoreItem refused the block; otherwise the new item sits at
    // the former count.
    if (mapFolder()->childCount() == before)
        return nullptr;
    auto* item = dynamic_cast<XWQP_DMItem*>(mapFolder()->child(before));
    // Checking the folder and the item makes the restored map drawn.
    mapFolder()->setChecked(true, true);
    item->setChecked(true, true);
    return item;
}

void TestWQPDataMapLayer::addThroughTheDialog()
{
    // Records every message box; its texts go into the failure message if the add fails.
    PromptRecorder prompts;
    viewValleyMiddle(40.0);
    // Counts the usage lines before the add, so exactly one more line is expected after it.
    const int logged = usageLines(QStringLiteral("XWQP_DMFolder::AddXItem")).size();
    MenuProbe::whileOpen([](QMenu* menu) {
        QCOMPARE(MenuProbe::describe(menu), QStringList { "Add..." });
    });
    // Opening the empty folder's menu runs the probe above: only "Add..." is offered.
    mapFolder()->contextMenu();

    XWQP_DMItem* first = addByDialog(QDate(2005, 1, 1), QDate(2024, 12, 31));
    QVERIFY2(first, qPrintable(prompts.texts().join('|')));
    QCOMPARE(first->type(), 134);
    QCOMPARE(first->text(0), QStringLiteral("Nitrate #1"));
    // The new item must be created, checked and drawn.
    QVERIFY(first->m_Created && first->isChecked() && first->m_Data->m_Drawn);
    // Non-empty map records show that the retrieval returned sites for the area and span.
    QVERIFY(!first->m_WQPData->m_MapRecords.isEmpty());
    QCOMPARE(first->m_WQPData->m_StartDateTime, QDateTime(QDate(2005, 1, 1), QTime(0, 0)));
    // The new item becomes current, and both dock windows switch to its tables.
    QCOMPARE(m_Service.app->m_ObjectList->currentItem(), first);
    QCOMPARE(m_Service.app->m_SettingDockWindow->m_CurrentTable, first->m_SettingTable);
    QCOMPARE(m_Service.app->m_PropertyDockWindow->m_CurrentTable, first->m_PropertyTable);
    QCOMPARE(usageLines(QStringLiteral("XWQP_DMFolder::AddXItem")).size(), logged + 1);
    // One legend row per class, and symbols on the map.
    QCOMPARE(first->childCount(), first->m_WQPData->m_Classification.m_ClassColors.size() - 1);
    // All symbols of the map are carried by one prop.
    QCOMPARE(first->m_WQPVisual->m_MainProps->GetNumberOfItems(), 1);

    XWQP_DMItem* second = addByDialog(QDate(2005, 1, 1), QDate(2024, 12, 31));
    QVERIFY(second);
    QCOMPARE(second->text(0), QStringLiteral("Nitrate #2"));
    delete first;
    XWQP_DMItem* third = addByDialog(QDate(2005, 1, 1), QDate(2024, 12, 31));
    QVERIFY(third);
    // With the first map deleted, the third map takes the freed number 1 instead of 3.
    QCOMPARE(third->text(0), QStringLiteral("Nitrate #1"));
    QCOMPARE(mapFolder()->childCount(), 2);
    QVERIFY2(prompts.messages.isEmpty(), qPrintable(prompts.texts().join('|')));
    // The folder's menu now offers the items' entries.
    MenuProbe::whileOpen([](QMenu* menu) {
        QCOMPARE(MenuProbe::describe(menu),
            (QStringList { "Add...", "-", "Show All Items", "Hide All Items", "-", "Remove All Items" }));
    });
    mapFolder()->contextMenu();
}

void TestWQPDataMapLayer::nothingFoundOrCancelled()
{
    viewValleyMiddle(40.0);
    {
        PromptRecorder prompts;
        // No results exist for 1901, so no item is added and the user gets exactly this one
        // message.
        QVERIFY(!addByDialog(QDate(1901, 1, 1), QDate(1901, 12, 31)));
        QCOMPARE(prompts.texts(), QStringList { "Could not find any data within the selected area and time period." });
    }
    {
        PromptRecorder prompts;
        // Cancelling adds nothing and shows no message.
        QVERIFY(!addByDialog(QDate(2005, 1, 1), QDate(2024, 12, 31), true));
        QVERIFY(prompts.messages.isEmpty());
    }
    QCOMPARE(mapFolder()->childCount(), 0);
}

void TestWQPDataMapLayer::legendRowsAndHideAll()
{
    const QDate day(2020, 6, 1);
    // Three sites with 1, 5 and 2 mg/L on the same day.
    XWQP_DMItem* item = addStoredMap({ { { "mg/L", 1.0, day } }, { { "mg/L", 5.0, day } }, { { "mg/L", 2.0, day } } });
    QVERIFY(item);
    ClassificationParameters& classes = item->m_WQPData->m_Classification;
    // Bounds 0, 2.5 and 10 give two classes: 0 to 2.5 in red holding 1 and 2, and 2.5 to 10 in
    // blue holding 5.
    classes.m_ClassColors.clear();
    classes.m_ClassColors.insert(0.0, Qt::red);
    classes.m_ClassColors.insert(2.5, Qt::blue);
    classes.m_ClassColors.insert(10.0, Qt::green);
    classes.m_ClassVisible = { true, true, true };
    // Building the legend pixmap also rebuilds the item's legend rows from these classes.
    item->legendPixmap();
    QCOMPARE(item->childCount(), 2);
    QCOMPARE(item->child(0)->text(0), QStringLiteral(" 0 to 2.5"));
    QCOMPARE(item->child(1)->text(0), QStringLiteral(" 2.5 to 10"));
    const QPixmap swatch = item->child(0)->data(0, Qt::DecorationRole).value<QPixmap>();
    QCOMPARE(swatch.size(), QSize(15, 15));
    // Each row's 15-pixel swatch is filled with its class colour, checked at the centre pixel.
    QCOMPARE(swatch.toImage().pixelColor(7, 7), QColor(Qt::red));
    viewValleyMiddle(20.0);
    item->Redraw(false);
    vtkPolyData* symbols = envGeometry(vtkProp::SafeDownCast(item->m_WQPVisual->m_MainProps->GetItemAsObject(0)));
    // One symbol cell per site.
    QCOMPARE(symbols->GetNumberOfCells(), vtkIdType(3));

    // A row switches its class.
    auto* upper = static_cast<XWQP_DMSymbolCheckListItem*>(item->child(1));
    // Unchecking the upper row hides its class, so the site with 5 mg/L drops out and two cells
    // remain.
    upper->setChecked(false, true);
    QCOMPARE(classes.m_ClassVisible.at(1), false);
    symbols = envGeometry(vtkProp::SafeDownCast(item->m_WQPVisual->m_MainProps->GetItemAsObject(0)));
    QCOMPARE(symbols->GetNumberOfCells(), vtkIdType(2));
    upper->setChecked(true, true);

    // Hide All: every row unchecked, nothing drawn, one render.
    auto counter = vtkSmartPointer<vtkCallbackCommand>::New();
    counter->SetCallback(wqpCountRender);
    wqpRenderCount = 0;
    // The observer counts renders only around hideAllItems: hiding both rows must cause one
    // render, not one per row.
    const unsigned long tag = m_Service.app->m_RenderWindow->AddObserver(vtkCommand::StartEvent, counter);
    item->hideAllItems();
    m_Service.app->m_RenderWindow->RemoveObserver(tag);
    QCOMPARE(wqpRenderCount, 1);
    QCOMPARE(item->child(0)->checkState(0), Qt::Unchecked);
    QCOMPARE(item->child(1)->checkState(0), Qt::Unchecked);
    // Only the first two flags belong to rows; the third entry goes with the top bound.
    QCOMPARE(classes.m_ClassVisible.mid(0, 2), (QList<bool> { false, false }));
    // With every class hidden the symbol prop is removed entirely.
    QCOMPARE(item->m_WQPVisual->m_MainProps->GetNumberOfItems(), 0);
    // Show All checks every row again and brings the single prop back.
    item->showAllItems();
    QCOMPARE(item->child(1)->checkState(0), Qt::Checked);
    QCOMPARE(item->m_WQPVisual->m_MainProps->GetNumberOfItems(), 1);
}

void TestWQPDataMapLayer::menus()
{
    // One site is enough to build the item's context menu.
    XWQP_DMItem* item = addStoredMap({ { { "mg/L", 1.0, QDate(2020, 6, 1) } } });
    QVERIFY(item);
    MenuProbe::whileOpen([](QMenu* menu) {
        QCOMPARE(MenuProbe::describe(menu),
            (QStringList { "Show All Items", "Hide All Items", "-", "Export Data", "Export to Shapefile", "-",
                "Zoom to", "-", "Remove Item", "-" }));
    });
    item->contextMenu();
}

void TestWQPDataMapLayer::settingTableUnit()
{
    const QDate day(2020, 6, 1);
    // Site 0 has 1 mg/L and 900 ug/L, site 1 only 3 mg/L, site 2 only 2000 ug/L.
    XWQP_DMItem* item = addStoredMap({ { { "mg/L", 1.0, day }, { "ug/L", 900.0, day } }, { { "mg/L", 3.0, day } },
        { { "ug/L", 2000.0, day } } });
    QVERIFY(item);
    ZWQP_DM& data = *item->m_WQPData;
    QCOMPARE(data.m_MapRecords.size(), 3);
    XWQP_DMSettingTable* table = settings(item);
    auto* unit = qobject_cast<XComboBox*>(table->cellWidget(XWQP_DMSettingTable::UnitRow, 1));
    // The combo mirrors m_Units, which by now holds "All" and the units met in the span.
    QCOMPARE(unit->count(), data.m_Units.size());
    QVERIFY(unit->findText(QStringLiteral("ug/L")) >= 0);
    // Counts requests so the unit change can be shown to use the stored series without
    // downloading.
    const int requests = m_Web.receivedCount();
    unit->setCurrentIndex(unit->findText(QStringLiteral("ug/L")));
    QCOMPARE(data.m_Unit, QStringLiteral("ug/L"));
    // Sites without results in that unit leave; the classes span the rest.
    QCOMPARE(data.m_MapRecords.size(), 2);
    double low = 0.0, high = 0.0;
    data.m_Classification.getRange(low, high);
    QCOMPARE(low, 900.0);
    QCOMPARE(high, 2000.0);
    // Legend rows read like " 900 to ...", so section 1 of the space-split text is the lower
    // bound.
    QCOMPARE(item->child(0)->text(0).section(QLatin1Char(' '), 1, 1), QStringLiteral("900"));
    QCOMPARE(m_Web.receivedCount(), requests);
}

void TestWQPDataMapLayer::spanWithoutDownload()
{
    // Site 0 has 1 on 1 January and 3 on 1 March; site 1 has only 7 on 1 January.
    XWQP_DMItem* item = addStoredMap({ { { "mg/L", 1.0, QDate(2020, 1, 1) }, { "mg/L", 3.0, QDate(2020, 3, 1) } },
        { { "mg/L", 7.0, QDate(2020, 1, 1) } } });
    QVERIFY(item);
    ZWQP_DM& data = *item->m_WQPData;
    // Picking site "0" fills the property table, so the test can see it emptied when records are
    // rebuilt.
    item->FeaturePicked(QStringLiteral("0"), -1);
    auto* properties = qobject_cast<XWQP_DMPropertyTable*>(item->m_PropertyTable);
    QVERIFY(properties->rowCount() > 0);
    XWQP_DMSettingTable* table = settings(item);
    const int requests = m_Web.receivedCount();
    // One day later: the results of 1 January leave, the first site keeps its March value.
    table->m_StartDateEdit->setDate(QDate(2020, 1, 2));
    // The slot is called directly, as when editing of the date ends.
    table->startDateEditFinished();
    QCOMPARE(data.m_StartDateTime, QDateTime(QDate(2020, 1, 2), QTime(0, 0)));
    // Site 1 loses its only result; site 0 keeps March alone, so its average is 3.
    QCOMPARE(data.m_MapRecords.size(), 1);
    QCOMPARE(data.m_MapRecords.at(0).m_Average, 3.0);
    QCOMPARE(properties->rowCount(), 0);
    // The end editor may not go before the new start.
    QCOMPARE(table->m_EndDateEdit->minimumDate(), QDate(2020, 1, 2));
    QCOMPARE(m_Web.receivedCount(), requests);
    // The end on the start's day: one whole day.
    table->m_EndDateEdit->setDate(QDate(2020, 1, 2));
    // An end on the start's day is stored as 23:59:59, and the start editor may no longer pass it.
    table->endDateEditFinished();
    QCOMPARE(data.m_EndDateTime, QDateTime(QDate(2020, 1, 2), QTime(23, 59, 59)));
    QCOMPARE(table->m_StartDateEdit->maximumDate(), QDate(2020, 1, 2));
}

void TestWQPDataMapLayer::spanRefused()
{
    XWQP_DMItem* item = addStoredMap({ { { "mg/L", 1.0, QDate(2020, 6, 1) } } });
    QVERIFY(item);
    ZWQP_DM& data = *item->m_WQPData;
    XWQP_DMSettingTable* table = settings(item);
    // The editors' limits keep dates in order; a date typed past them still meets the check.
    table->m_StartDateEdit->setMaximumDate(QDate(2030, 1, 1));
    table->m_StartDateEdit->setDate(QDate(2021, 2, 1));
    PromptRecorder prompts;
    table->startDateEditFinished();
    QCOMPARE(prompts.texts(), QStringList { "Start Date may not be later than End Date." });
    // The refused start leaves the span and the records as they were.
    QCOMPARE(data.m_StartDateTime, QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    QCOMPARE(data.m_MapRecords.size(), 1);
}

void TestWQPDataMapLayer::valueKindAndSizes()
{
    const QDate day(2020, 6, 1);
    // Both sites average 5 (1 and 9, 4 and 6), so only the maximum tells them apart.
    XWQP_DMItem* item = addStoredMap({ { { "mg/L", 1.0, day }, { "mg/L", 9.0, day } },
        { { "mg/L", 4.0, day }, { "mg/L", 6.0, day } } });
    QVERIFY(item);
    ZWQP_DM& data = *item->m_WQPData;
    XWQP_DMSettingTable* table = settings(item);
    auto* kind = qobject_cast<XComboBox*>(table->cellWidget(XWQP_DMSettingTable::ValueKindRow, 1));
    QCOMPARE(kind->itemText(2), QStringLiteral("Maximum Value"));
    // Index 2 of the value-kind combo is "Maximum Value", as checked just above.
    kind->setCurrentIndex(2);
    QCOMPARE(data.m_ValueKind, int(ZWQP_DM::MaximumValue));
    double low = 0.0, high = 0.0;
    data.m_Classification.getRange(low, high);
    // The maxima are 9 and 6, so the classes now span 6 to 9.
    QCOMPARE(low, 6.0);
    QCOMPARE(high, 9.0);
    // The first site's maximum is the highest: its symbol is the largest.
    viewValleyMiddle(20.0);
    item->Redraw(false);
    // The visual's symbol order may differ from the site order, so the index holding 9 is looked
    // up first.
    const int highest = item->m_WQPVisual->mappedValue(0) == 9.0 ? 0 : 1;
    QCOMPARE(item->m_WQPVisual->mappedValue(highest), 9.0);
    QCOMPARE(item->m_WQPVisual->mappedValue(1 - highest), 6.0);
    vtkPolyData* symbols = envGeometry(vtkProp::SafeDownCast(item->m_WQPVisual->m_MainProps->GetItemAsObject(0)));
    double a[6], b[6];
    symbols->GetCell(highest)->GetBounds(a);
    symbols->GetCell(1 - highest)->GetBounds(b);
    // Symbol sizes grow with the value, compared here by the cells' x extents.
    QVERIFY(a[1] - a[0] > b[1] - b[0]);
    // The size and symbol rows.
    auto* sizes = qobject_cast<XComboBox*>(table->cellWidget(XWQP_DMSettingTable::MaximumSizeRow, 1));
    QCOMPARE(sizes->count(), 7);
    QCOMPARE(sizes->itemText(0), QStringLiteral("Dot"));
    // Index 6 is the last of the seven sizes.
    sizes->setCurrentIndex(6);
    QCOMPARE(data.m_Classification.m_MaxSizeIndex, 6);
    auto* symbol = qobject_cast<XComboBox*>(table->cellWidget(XWQP_DMSettingTable::SymbolTypeRow, 1));
    QCOMPARE(symbol->count(), 10);
    QCOMPARE(symbol->itemText(9), QStringLiteral("star"));
    // Index 9 is the last of the ten symbol types, "star".
    symbol->setCurrentIndex(9);
    QCOMPARE(data.m_Classification.m_SymbolType, 9);
}

void TestWQPDataMapLayer::resetLegendAndSections()
{
    XWQP_DMItem* item = addStoredMap({ { { "mg/L", 1.0, QDate(2020, 6, 1) } } });
    QVERIFY(item);
    ZWQP_DM& data = *item->m_WQPData;
    XWQP_DMSettingTable* table = settings(item);
    auto* opacity = qobject_cast<XSliderControl*>(table->cellWidget(XWQP_DMSettingTable::LegendOpacityRow, 1));
    auto* width = qobject_cast<XSliderControl*>(table->cellWidget(XWQP_DMSettingTable::LegendWidthRow, 1));
    opacity->setValue(30);
    width->setValue(60);
    // Reset Legend puts opacity back to 85 and width to 20, and the legend data follow the width.
    qobject_cast<XPushButton*>(table->cellWidget(XWQP_DMSettingTable::ResetLegendRow, 1))->click();
    QCOMPARE(int(opacity->value()), 85);
    QCOMPARE(int(width->value()), 20);
    QCOMPARE(data.m_Legend.m_WidthSetting, 20);

    // "General" and "Data" share one flag.
    item->FeaturePicked(QStringLiteral("0"), -1);
    auto* properties = qobject_cast<XWQP_DMPropertyTable*>(item->m_PropertyTable);
    QVERIFY(!properties->isRowHidden(1));
    // Clicking the "General" header in the setting table collapses it: the flag clears and the
    // rows under it hide.
    table->CellClicked(XWQP_DMSettingTable::GeneralRow, 0);
    QVERIFY(!data.m_GeneralExpanded);
    QVERIFY(table->isRowHidden(XWQP_DMSettingTable::NameRow));
    // Picking again rebuilds the property table, which now follows the same collapsed flag.
    item->FeaturePicked(QStringLiteral("0"), -1);
    QVERIFY(properties->isRowHidden(1));
    // The header click in the property table expands both tables; the second click collapses them
    // again, so the project is saved collapsed.
    properties->CellClicked(0, 0);
    QVERIFY(data.m_GeneralExpanded);
    QVERIFY(!properties->isRowHidden(1));
    properties->CellClicked(0, 0);

    // Collapsed, saved and reopened.
    PromptRecorder prompts;
    const QString file = m_Dir.filePath(QStringLiteral("sections.quorvel"));
    { ObjectStore create(file, true); }
    m_Service.app->m_ProjectFile = file;
    // The test expects 0 from saving and closing the window before reopening.
    QCOMPARE(ProjectFileCycle::saveAndClose(*m_Window->m_FileMenu, file), 0);
    ProjectFileCycle::reopen(*m_Window->m_FileMenu, file);
    m_Service.app->m_ProjectFile.clear();
    QCOMPARE(mapFolder()->childCount(), 1);
    auto* back = dynamic_cast<XWQP_DMItem*>(mapFolder()->child(0));
    QVERIFY(back && back->m_Created);
    // The collapsed flag survives the save and drives both tables of the reopened item.
    QVERIFY(!back->m_WQPData->m_GeneralExpanded);
    QVERIFY(settings(back)->isRowHidden(XWQP_DMSettingTable::NameRow));
    back->FeaturePicked(QStringLiteral("0"), -1);
    QVERIFY(qobject_cast<XWQP_DMPropertyTable*>(back->m_PropertyTable)->isRowHidden(1));
    QVERIFY2(prompts.messages.isEmpty(), qPrintable(prompts.texts().join('|')));
}

void TestWQPDataMapLayer::propertyTable()
{
    const QDate day(2020, 6, 1);
    // The middle site has no results, while the others carry a tiny and a huge value to test
    // number formats.
    XWQP_DMItem* item = addStoredMap({ { { "mg/L", 0.1234567, day } }, {}, { { "mg/L", 1234567.0, day } } });
    QVERIFY(item);
    auto* table = qobject_cast<XWQP_DMPropertyTable*>(item->m_PropertyTable);
    item->FeaturePicked(QStringLiteral("1"), -1);
    QCOMPARE(item->m_PickedID, QStringLiteral("1"));
    // Row 0 is the section header; the nine captions follow it.
    QCOMPARE(table->rowCount(), 10);
    QStringList captions, values;
    for (int row = 1; row < table->rowCount(); ++row) {
        captions << table->item(row, 0)->text();
        values << table->item(row, 1)->text();
    }
    QCOMPARE(captions, (QStringList { "Site ID", "Site Name", "Analyte", "Average Value", "Min Value", "Max Value",
                           "Number of Values", "Latitude", "Longitude" }));
    // The map holds two records; either may be at position 1, so the value is read from that
    // record.
    const DataMappingRecord& record = item->m_WQPData->m_MapRecords.at(1);
    QCOMPARE(values.at(0), record.m_IDText);
    QCOMPARE(values.at(2), QStringLiteral("Nitrate"));
    // Values are shown with six significant digits: 1234567 as "1.23457E+06", 0.1234567 as
    // "0.123457".
    QCOMPARE(values.at(3), record.m_Average > 1.0 ? QStringLiteral("1.23457E+06") : QStringLiteral("0.123457"));
    QCOMPARE(values.at(6), QStringLiteral("1"));
    // Latitude is shown with six decimals.
    QCOMPARE(values.at(7), QStringLiteral("38.950000"));
    // A position outside the list leaves the table.
    table->showRecord(5);
    QCOMPARE(table->rowCount(), 10);
}

void TestWQPDataMapLayer::zoomToOnePosition()
{
    const QDate day(2020, 6, 1);
    // Spacing 0 puts both sites on one point, so the map has no extent to fit.
    XWQP_DMItem* item = addStoredMapAt({ { { "mg/L", 1.0, day } }, { { "mg/L", 2.0, day } } }, 0.0);
    QVERIFY(item);
    viewValleyMiddle(100.0);
    item->ZoomToAllDMs();
    vtkCamera* camera = m_Service.app->m_Renderer->GetActiveCamera();
    double focal[3];
    camera->GetFocalPoint(focal);
    const DataMappingRecord& record = item->m_WQPData->m_MapRecords.at(0);
    // The camera centres on that shared point within one world unit.
    QVERIFY(std::fabs(focal[0] - record.m_X) < 1.0 && std::fabs(focal[1] - record.m_Y) < 1.0);
    // The test expects the scale for a 1000-unit extent: the larger of 1000 over view width and
    // height per scale, plus 10 %; e.g. per-scale sizes 2 and 1.5 give 666.7 × 1.1 = 733.3.
    const double expected = std::max(1000.0 / m_Service.app->m_ViewWidthPerScale,
                                1000.0 / m_Service.app->m_ViewHeightPerScale) * 1.1;
    QVERIFY(std::fabs(camera->GetParallelScale() - expected) < 1e-6 * expected);
}

void TestWQPDataMapLayer::shapefile_data()
{
    QTest::addColumn<bool>("empty");
    // One row exports the two map records; the other clears them first to export an empty layer.
    QTest::newRow("two records") << false;
    QTest::newRow("no records") << true;
}

void TestWQPDataMapLayer::shapefile()
{
    QFETCH(bool, empty);
    const QDate day(2020, 6, 1);
    XWQP_DMItem* item = addStoredMap({ { { "mg/L", 1.0, day }, { "mg/L", 3.0, day } }, { { "mg/L", 5.0, day } } });
    QVERIFY(item);
    ZWQP_DM& data = *item->m_WQPData;
    // A switched-off class changes nothing: every record is written.
    static_cast<XItem*>(item->child(0))->setChecked(false, true);
    if (empty)
        data.m_MapRecords.clear();
    const QString folder = m_Dir.filePath(empty ? QStringLiteral("empty") : QStringLiteral("full"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/nitrate.shp");
    {
        PromptRecorder prompts;
        // The queued path answers the file dialog that the export opens.
        prompts.fileAnswers.enqueue(path);
        item->ExportToShapefile();
        QVERIFY2(prompts.messages.isEmpty(), qPrintable(prompts.texts().join('|')));
    }
    // The export writes the geometry, index, table, projection and code-page files.
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
        QStringList({ "nitrate.cpg", "nitrate.dbf", "nitrate.prj", "nitrate.shp", "nitrate.shx" }));
    ShapefileReadBack back(path);
    QVERIFY(back.opened);
    QCOMPARE(back.layerName, QStringLiteral("nitrate"));
    // Each field reads as "name type width".
    QCOMPARE(back.fields,
        QStringList({ "SiteID String 100", "SiteName String 100", "Latitude Real 24", "Longitude Real 24",
            "Analyte String 100", "Unit String 20", "Average Real 24", "Max Real 24", "Min Real 24",
            "nValues Integer 9", "Start String 10", "End String 10" }));
    QCOMPARE(back.values.size(), empty ? 0 : 2);
    if (empty)
        return;
    // Rows may come back in another order, so the row matching record 0's site ID is found first.
    const int first = back.value(0, QStringLiteral("SiteID")) == data.m_MapRecords.at(0).m_IDText ? 0 : 1;
    const DataMappingRecord& record = data.m_MapRecords.at(0);
    QCOMPARE(back.value(first, QStringLiteral("Analyte")), QStringLiteral("Nitrate"));
    // The unit is the map's current unit, "All"; dates are written as month/day/year.
    QCOMPARE(back.value(first, QStringLiteral("Unit")), QStringLiteral("All"));
    QCOMPARE(back.value(first, QStringLiteral("Start")), QStringLiteral("01/01/2020"));
    QCOMPARE(back.value(first, QStringLiteral("End")), QStringLiteral("12/31/2020"));
    QCOMPARE(back.value(first, QStringLiteral("nValues")), QString::number(record.m_ValueCount));
    QCOMPARE(back.value(first, QStringLiteral("Average")).toDouble(), record.m_Average);
    // The point's x matches the record's projected X within 1e-6.
    QVERIFY(std::fabs(back.points.at(first).x() - record.m_X) < 1e-6);
}

void TestWQPDataMapLayer::storedMapsComeBack()
{
    const QDate day(2020, 6, 1);
    XWQP_DMItem* item = addStoredMap({ { { "mg/L", 1.0, day } }, { { "mg/L", 4.0, day } } });
    QVERIFY(item);
    // Label kind, a visible legend and a hidden class are set before the snapshot, so the block
    // carries them.
    item->m_WQPData->m_LabelKind = 2;
    item->m_WQPData->m_Legend.m_Visible = true;
    item->CreateOnMapLegend();
    static_cast<XItem*>(item->child(0))->setChecked(false, true);
    const QByteArray block = wqpMapBlock(item->m_WQPData);
    const QString name = item->text(0);
    delete item;
    const int requests = m_Web.receivedCount();
    QDataStream in(block);
    QCOMPARE(openBlock(in), QStringLiteral("WQP Data Map"));
    mapFolder()->restoreItem(in);
    // Restoring from the block sends no request.
    QCOMPARE(m_Web.receivedCount(), requests);
    QCOMPARE(mapFolder()->childCount(), 1);
    auto* back = dynamic_cast<XWQP_DMItem*>(mapFolder()->child(0));
    QVERIFY(back && back->m_Created);
    QCOMPARE(back->text(0), name);
    // The item's data key is the data's own key.
    QCOMPARE(back->m_DataKey, back->m_WQPData->m_GuidKey);
    // Serialising the restored data yields the same bytes as before.
    QCOMPARE(wqpMapBlock(back->m_WQPData), block);
    QCOMPARE(back->childCount(), back->m_WQPData->m_Classification.m_ClassColors.size() - 1);
    // Class visibility comes back: the first row stays hidden, the second shown.
    QCOMPARE(back->child(0)->checkState(0), Qt::Unchecked);
    QCOMPARE(back->child(1)->checkState(0), Qt::Checked);
    QVERIFY(back->isChecked() && back->m_WQPData->m_Drawn);
    QVERIFY(back->m_LegendWidget);
    // A damaged block leaves no item.
    QByteArray damaged = block.left(block.size() / 3);
    QDataStream cut(damaged);
    openBlock(cut);
    mapFolder()->restoreItem(cut);
    QCOMPARE(mapFolder()->childCount(), 1);
}

void TestWQPDataMapLayer::demoScreenshot()
{
    viewValleyMiddle(40.0);
    XWQP_DMItem* item = addByDialog(QDate(2005, 1, 1), QDate(2024, 12, 31));
    QVERIFY(item);
    ZWQP_DM& data = *item->m_WQPData;
    XWQP_DMSettingTable* table = settings(item);
    // Index 2 is chosen on both label rows; the second change is checked through m_LabelDisplay.
    qobject_cast<XComboBox*>(table->cellWidget(XWQP_DMSettingTable::LabelRow, 1))->setCurrentIndex(2);
    qobject_cast<XComboBox*>(table->cellWidget(XWQP_DMSettingTable::DisplayLabelRow, 1))->setCurrentIndex(2);
    QCOMPARE(data.m_LabelDisplay, 2);
    data.m_Legend.m_Visible = true;
    // Legend, zoom, selection, a picked site and its highlight are all set up before the picture.
    item->CreateOnMapLegend();
    item->ZoomToAllDMs();
    item->OnClicked();
    item->FeaturePicked(QStringLiteral("0"), -1);
    item->m_WQPVisual->highlightFeature(QStringLiteral("0"), true);
    // The window is saved as a picture under this name.
    saveScreenshot(m_Window.get(), QStringLiteral("wqp-datamap-map.png"));
}

QTEST_MAIN(TestWQPDataMapLayer)
#include "tst_wqpdatamaplayer.moc"
