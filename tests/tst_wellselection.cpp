// The well selection dialog through the local data service: which filters send a query, the
// filters against the demo database, the saved-view area, paging and a failed page, the delay of
// list filters, moving wells between the lists, accept and reject with their settings, and the
// well-ID list files.
#include "support/PageProgressBar.h"
#include "support/PromptRecorder.h"
#include "support/SqliteFile.h"
#include "support/StationDialogBed.h"
#include "support/WellTestService.h"

#include "app/GAppData.h"
#include "charts/ZViewData.h"
#include "framework/XDialogSettings.h"
#include "framework/XFolder.h"
#include "framework/XObjectItem.h"
#include "layers/wells/WellImportFromDBDialog.h"
#include "layers/wells/ZStationData.h"

#include <QSettings>
#include <QTest>

#include <memory>

namespace {

// Builds both lookup directions from the parallel lists. Names must hold at least as many entries
// as ids. A repeated id or name keeps the last pair in its map.
void fill(DBGetMappedList& list, const QStringList& ids, const QStringList& names)
{
    list.m_IDs = ids;
    list.m_Names = names;
    list.m_IDToName.clear();
    list.m_NameToID.clear();
    for (int i = 0; i < ids.size(); ++i) {
        list.m_IDToName.insert(ids.at(i), names.at(i));
        list.m_NameToID.insert(names.at(i), ids.at(i));
    }
}

QStringList column(const QTableWidget* table, int index)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts << (table->item(row, index) ? table->item(row, index)->text() : QStringLiteral("<none>"));
    return texts;
}

// The ids are sorted as numbers so "999" comes before "1001", matching the numeric order of
// expected(). Any text that is not a number becomes 0.
QStringList sortedIDs(const QTableWidget* table)
{
    QList<int> ids;
    for (const QString& id : column(table, 0))
        ids << id.toInt();
    std::sort(ids.begin(), ids.end());
    QStringList texts;
    for (int id : ids)
        texts << QString::number(id);
    return texts;
}

// The reference query against the demo database. It keeps only access mode 1 and leaves out names
// holding "~~", since rows with that separator in the name do not survive splitRow.
const QString PublicWells = QStringLiteral("select w.WellID from Well w, WellSite ws where ws.WellSiteID = w.WellSiteID "
                                           "and ws.AccessModeID = 1 and w.WellName not like '%~~%' ");

} // namespace

class TestWellSelection : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formStartsEmpty();
    void languageChangeKeepsTheFixedAreas();
    void noFilterSendsNoQuery();
    void filtersMatchTheDatabase_data();
    void filtersMatchTheDatabase();
    void countyListOffersBothStates();
    void savedViewKeepsOnlyWellsInsideItsPolygon();
    void deletedViewFallsBackToCurrentView();
    void pagesOfTwoThousand();
    void failedSecondPageKeepsExactlyTheRowsRead();
    void capOfShownWells();
    void countySelectionsShareOneQuery();
    void regionSelectionsQueryAtOnce();
    void clearFiltersKeepsPatternsAndPeriodBoxes();
    void movingWellsBetweenTheLists();
    void acceptWritesTheFiltersBack();
    void rejectKeepsTheFilters();
    void savedListFile_data();
    void savedListFile();
    void unwritableListFile();
    void importedListFile();

private:
    std::unique_ptr<WellImportFromDBDialog> open(ZStationData& data);
    QStringList expected(const QString& condition) const;
    void addBulkWells();

    WellTestService m_Service;
    StationDialogBed m_Bed { m_Service };
    // A reference to the bed's pointer rather than a copy, so it always reaches the recorder the
    // bed holds for the current test.
    std::unique_ptr<PromptRecorder>& m_Prompts = m_Bed.prompts;    // the test's own, from the bed
    // The bulk wells are inserted into the demo database only once per run. The database outlives
    // each test, and a second insert would repeat the same ids.
    bool m_BulkAdded = false;
};

void TestWellSelection::initTestCase()
{
    // The version becomes the first part of the settings group that acceptWritesTheFiltersBack
    // reads, "4.1.12/WellImportFromDBDialog".
    QCoreApplication::setApplicationVersion(QStringLiteral("4.1.12"));
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    GAppData* app = m_Service.app.get();
    fill(app->m_DBAccessModeListX, { "1", "2", "3" }, { "Public", "Restricted", "Confidential" });
    fill(app->m_DBWellStatusList, { "1", "2", "3" }, { "Active", "Inactive", "Destroyed" });
    fill(app->m_DBWellSiteUseList, { "1", "2", "3", "4" }, { "Irrigation", "Domestic", "Municipal", "Observation" });
    fill(app->m_DBGWBasinList, { "1", "2", "3", "4" },
         { "Colusa Subbasin", "Sutter Subbasin", "Yolo Subbasin", "North American Subbasin" });
    fill(app->m_DBManagementZoneList, { "1", "2", "3" }, { "Northern zone", "Central zone", "Southern zone" });
    fill(app->m_DBWellOwnerList, { "1", "2", "3", "4", "5" },
         { "Valley Water Agency", "Sutter Basin Irrigation District", "Colusa County Water Resources",
           "Private well owners", "State Groundwater Program" });
    // Alias source 12 is "Cross Reference ID". The filter rows set m_AliasSourceID to 12, and the
    // accept test switches the alias combo to that name.
    fill(app->m_DBWellAliasSourceList_, { "1", "6", "12" }, { "Local Name", "State Well Number", "Cross Reference ID" });
    // The dates are the period that every in-period condition in the filter rows spells out,
    // 2024-03-01 00:00:00 to 2024-05-31 23:59:59.
    m_Bed.setUp(21, QDate(2024, 3, 1), QDate(2024, 5, 31));
}

void TestWellSelection::init()
{
    m_Bed.startTest();
}

void TestWellSelection::cleanup()
{
    m_Bed.endTest();
}

std::unique_ptr<WellImportFromDBDialog> TestWellSelection::open(ZStationData& data)
{
    // The member pointer lets the bed hand the collection to the dialog through m_StationData.
    return StationDialogBed::open(data, &WellImportFromDBDialog::m_StationData);
}

QStringList TestWellSelection::expected(const QString& condition) const
{
    // Ordered by WellID so the result lines up with sortedIDs() of a table.
    return SqliteFile::rows(m_Service.valley(), PublicWells + condition + QStringLiteral(" order by w.WellID"));
}

void TestWellSelection::formStartsEmpty()
{
    // Built without any collection, so only the two fixed areas are offered and both tables start
    // with their three headers and no rows.
    WellImportFromDBDialog dialog(nullptr, Qt::WindowFlags());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Wells"));
    QCOMPARE(dialog.comboArea->count(), 2);
    QCOMPARE(dialog.comboArea->itemText(0), QStringLiteral("Current View"));
    QCOMPARE(dialog.comboArea->itemText(1), QStringLiteral("Project Area"));
    for (const QCheckBox* box : dialog.findChildren<QCheckBox*>())
        QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
    for (const QTableWidget* table : { dialog.table_filteredWells, dialog.table_displayedWells }) {
        QCOMPARE(table->rowCount(), 0);
        QCOMPARE(table->columnCount(), 3);
        QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("Well ID"));
        QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Alias ID"));
        QCOMPARE(table->horizontalHeaderItem(2)->text(), QStringLiteral("Name"));
    }
    QCOMPARE(dialog.textLabelFW->text(), QStringLiteral("Number of wells in this list: 0"));
    QCOMPARE(dialog.textLabelWD->text(), QStringLiteral("Number of wells in this list: 0"));
    // Ten filter pages, and page 3 is the management-zone filter.
    QCOMPARE(dialog.filterToolbox->count(), 10);
    QCOMPARE(dialog.filterToolbox->itemText(3), QStringLiteral("Region (Management Zone)"));
}

void TestWellSelection::languageChangeKeepsTheFixedAreas()
{
    // The view must sit in the bed's views before the dialog is built, since the area list is
    // filled at construction. The dialog then shows three areas, keyed by the view's guid.
    auto* view = new ZViewData;
    view->m_GuidKey = QStringLiteral("{kept}");
    auto* item = new XObjectItem(m_Bed.views(), QStringLiteral("Orchard"));
    item->m_Data = view;
    WellImportFromDBDialog dialog(nullptr, Qt::WindowFlags());
    QCOMPARE(dialog.comboArea->count(), 3);
    QCOMPARE(dialog.comboArea->itemText(2), QStringLiteral("Orchard"));
    QCOMPARE(dialog.m_AreaKeys, QStringList({ "Current View", "Project Area", "{kept}" }));
    // After languageChange only the two fixed areas remain, and the saved view's entry is gone.
    dialog.languageChange();
    QCOMPARE(dialog.comboArea->count(), 2);
    QCOMPARE(dialog.comboArea->itemText(1), QStringLiteral("Project Area"));
    // The item is deleted here because it was created without being tied to the test's scope.
    delete item;
}

void TestWellSelection::noFilterSendsNoQuery()
{
    ZStationData data;      // a new collection: auto-apply on, no filter on
    // Texts are counted from here, so the lists loaded at opening are measured as the difference.
    const int before = m_Service.service.receivedTextCount();
    auto dialog = open(data);
    // The four filter lists and the aliases, nothing else.
    QCOMPARE(m_Service.service.receivedTextCount() - before, 5);
    QCOMPARE(dialog->table_filteredWells->rowCount(), 0);
    QCOMPARE(dialog->table_displayedWells->rowCount(), 0);
    QCOMPARE(dialog->textLabelFW->text(), QStringLiteral("Number of wells in this list: 0"));
    QCOMPARE(dialog->comboArea->currentIndex(), 0);
    QVERIFY(!dialog->pbSave->isEnabled());

    // The time-period boxes alone are no filter.
    dialog->cbUseTimeConstrainWL->setChecked(true);
    // No further text is sent, so the checked period box alone did not lead to a query.
    dialog->applyFiltersClicked();
    QCOMPARE(m_Service.service.receivedTextCount() - before, 5);
}

void TestWellSelection::filtersMatchTheDatabase_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("condition");

    // Each row names the filters the test turns on and the matching SQL for the demo database. The
    // reference query and the dialog must agree on the wells.
    QTest::newRow("county of the second state") << "county" << "and ws.CountyID = 31";
    QTest::newRow("status") << "status" << "and ws.WellStatusId = 2";
    QTest::newRow("use and owner") << "use owner" << "and ws.WellsiteUseID in (1, 3) and ws.OwnerOrganizationId = 2";
    QTest::newRow("basin and region") << "basin zone" << "and ws.GroundwaterBasinID = 2 and ws.ManagementZoneID = 2";
    QTest::newRow("lithology and geophysical logs")
        << "lithology geophysical"
        << "and ws.WellSiteID in (select WellSiteID from WellSiteLithology) and ws.WellSiteID in (select WellSiteID "
           "from GeophysicalData)";
    QTest::newRow("levels in the period, samples at any time")
        << "levels quality"
        << "and w.WellID in (select wp.WellID from WellReferencePoint wp, GroundwaterElevation g where "
           "g.WellRefPointID = wp.WellRefPointID and g.MeasurementDateTime between '2024-03-01 00:00:00' and "
           "'2024-05-31 23:59:59') and w.WellID in (select s.WellID from Sample s, SampleResult r where r.SampleID = "
           "s.SampleID)";
    QTest::newRow("production in the period")
        << "production"
        << "and w.WellID in (select WellID from WellProduction where StartDateTime between '2024-03-01 00:00:00' and "
           "'2024-05-31 23:59:59' or EndDateTime between '2024-03-01 00:00:00' and '2024-05-31 23:59:59')";
    QTest::newRow("id pattern") << "id" << "and (w.WellID like '1%' or w.WellID = 22)";
    QTest::newRow("name pattern skips the name holding the separator") << "name" << "and w.WellName like 'SV-25%'";
    QTest::newRow("alias pattern of the alias source shown")
        << "alias" << "and w.WellID in (select WellID from WellAlias where WellAliasSourceID = 12 and Alias like 'X401%')";
}

void TestWellSelection::filtersMatchTheDatabase()
{
    QFETCH(QString, filter);
    QFETCH(QString, condition);
    ZStationData data;
    WellFiltrationOptions& o = data.m_FilterOptions;
    // Auto-apply is on, so opening the dialog runs the filters at once. Source 12 decides which
    // alias fills the second column.
    o.m_AutoApplyFilters = 1;
    o.m_AliasSourceID = 12;
    const QStringList parts = filter.split(' ');
    if (parts.contains("county")) {
        o.m_FilterCounty = 1;
        o.m_Counties = QStringList { "Washoe, NV" };
    }
    if (parts.contains("status")) {
        o.m_FilterWellStatus = 1;
        o.m_WellStatuses = QStringList { "Inactive" };
    }
    if (parts.contains("use")) {
        o.m_FilterWellSiteUse = 1;
        o.m_WellSiteUses = QStringList { "Irrigation", "Municipal" };
    }
    if (parts.contains("owner")) {
        o.m_FilterWellOwner = 1;
        o.m_WellOwners = QStringList { "Sutter Basin Irrigation District" };
    }
    if (parts.contains("basin")) {
        o.m_FilterGWBasin = 1;
        o.m_GWBasins = QStringList { "Sutter Subbasin" };
    }
    if (parts.contains("zone")) {
        o.m_FilterManagementZone = 1;
        o.m_ManagementZones = QStringList { "Central zone" };
    }
    // The patterns below are always set, but each takes effect only when its match flag is set.
    // The level and production rows also turn on their period flag, while quality is checked at
    // any time.
    o.m_CheckLithologyData = parts.contains("lithology");
    o.m_CheckGeophysicalData = parts.contains("geophysical");
    o.m_CheckWaterLevelData = o.m_WaterLevelInTimePeriod = parts.contains("levels");
    o.m_CheckWaterQualityData = parts.contains("quality");
    o.m_CheckProductionData = o.m_ProductionInTimePeriod = parts.contains("production");
    o.m_MatchWellID = parts.contains("id");
    o.m_WellIDPattern = QStringLiteral("1*, 22");
    o.m_MatchWellName = parts.contains("name");
    o.m_WellNamePattern = QStringLiteral("SV-25*");
    o.m_MatchAlias = parts.contains("alias");
    o.m_AliasPattern = QStringLiteral("X401*");

    PromptRecorder& prompts = *m_Prompts;
    auto dialog = open(data);
    const QStringList wells = expected(condition);
    // An empty reference would make the comparison prove nothing, so each row must match at least
    // one well.
    QVERIFY(!wells.isEmpty());
    QCOMPARE(sortedIDs(dialog->table_filteredWells), wells);
    QCOMPARE(dialog->textLabelFW->text(), QStringLiteral("Number of wells in this list: %1").arg(wells.size()));
    // A clean run shows no prompt at all.
    QVERIFY(prompts.messages.isEmpty());
    // Well 250's name holds the "~~" separator, so its packed row fails to split and it never
    // shows, even in the name-pattern row.
    QVERIFY(!column(dialog->table_filteredWells, 0).contains("250"));
    // Aliases of the source shown, names without the position.
    const int row = column(dialog->table_filteredWells, 0).indexOf(wells.first());
    const QString id = wells.first();
    QCOMPARE(dialog->table_filteredWells->item(row, 1)->text(),
             SqliteFile::rows(m_Service.valley(), "select Alias from WellAlias where WellAliasSourceID = 12 and WellID = " + id)
                 .value(0));
    QCOMPARE(dialog->table_filteredWells->item(row, 2)->text(),
             SqliteFile::rows(m_Service.valley(), "select WellName from Well where WellID = " + id).value(0));
}

void TestWellSelection::countyListOffersBothStates()
{
    ZStationData data;
    auto dialog = open(data);
    QStringList counties;
    for (int i = 0; i < dialog->lvCounty->count(); ++i)
        counties << dialog->lvCounty->item(i)->text();
    QVERIFY2(counties.contains("Washoe, NV") && counties.contains("Douglas, NV") && counties.contains("Colusa, CA"),
             qPrintable(counties.join(" | ")));
    // Counties without wells are not offered.
    QVERIFY(!counties.contains("Glenn, CA"));
    // With no source chosen, the alias combo starts on "State Well Number".
    QCOMPARE(dialog->cbShowAliasAs->currentText(), QStringLiteral("State Well Number"));
}

void TestWellSelection::savedViewKeepsOnlyWellsInsideItsPolygon()
{
    // A view whose rectangle spans longitudes -122.0 to -121.6, but whose polygon covers only the
    // western half; Mercator x follows longitude, so the polygon is the half up to -121.8.
    XObjectItem* item = m_Bed.addSavedView(QStringLiteral("{west-half}"), QStringLiteral("West half"),
        { -122.0, 38.6 }, { -121.6, 39.0 }, { { -122.0, 38.6 }, { -121.8, 38.6 }, { -121.8, 39.0 }, { -122.0, 39.0 } });

    ZStationData data;
    data.m_FilterOptions.m_FilterArea = 1;
    data.m_FilterOptions.m_AreaName = QStringLiteral("{west-half}");
    auto dialog = open(data);
    QCOMPARE(dialog->comboArea->currentText(), QStringLiteral("West half"));
    // The eastern range starts at -121.79 rather than -121.8, so a well lying on the polygon's
    // edge is not counted as both inside and outside.
    const QStringList inside = expected("and ws.longitude between -122.0 and -121.8 and ws.latitude between 38.6 and 39.0");
    const QStringList eastern = expected("and ws.longitude between -121.79 and -121.6 and ws.latitude between 38.6 and 39.0");
    QVERIFY(!inside.isEmpty() && !eastern.isEmpty());
    // The wells come from the polygon, not the view's rectangle: the eastern half of the rectangle
    // gives no rows.
    QCOMPARE(sortedIDs(dialog->table_filteredWells), inside);
    for (const QString& id : eastern)
        QVERIFY2(!column(dialog->table_filteredWells, 0).contains(id), qPrintable(id));
    QCOMPARE(dialog->textLabelFW->text(), QStringLiteral("Number of wells in this list: %1").arg(inside.size()));

    // The view removed while the dialog is open: the list ends empty and its count says so.
    delete item;
    dialog->applyFiltersClicked();
    // The area is looked up again at apply time. Once the view is gone the lookup fails, a prompt
    // is shown, and the earlier rows are cleared instead of kept.
    QCOMPARE(m_Prompts->texts(), QStringList { "Failed to determine the extent of the selected view." });
    QCOMPARE(dialog->table_filteredWells->rowCount(), 0);
    QCOMPARE(dialog->textLabelFW->text(), QStringLiteral("Number of wells in this list: 0"));
}

void TestWellSelection::deletedViewFallsBackToCurrentView()
{
    ZStationData data;
    data.m_FilterOptions.m_AreaName = QStringLiteral("{gone}");
    auto dialog = open(data);
    // An area key that no longer exists falls back to index 0, the current view, and the two fixed
    // keys stay first.
    QCOMPARE(dialog->comboArea->currentIndex(), 0);
    QCOMPARE(dialog->m_AreaKeys.mid(0, 2), QStringList({ "Current View", "Project Area" }));
}

void TestWellSelection::addBulkWells()
{
    if (m_BulkAdded)
        return;
    // 4001 public wells named "Bulk-<id>": three pages, the last with one row.
    QString sql = QStringLiteral("BEGIN;");
    // Ids 1001 to 5001 inclusive make 4001 wells, each with its own site in county 58 and all at
    // the same position. The whole batch runs as one transaction.
    for (int id = 1001; id <= 5001; ++id) {
        sql += QStringLiteral("INSERT INTO WellSite (WellSiteID, CountyID, AccessModeID, longitude, latitude) VALUES "
                              "(%1, 58, 1, -121.5, 39.1);INSERT INTO Well (WellID, WellSiteID, WellName) VALUES (%1, %1, "
                              "'Bulk-%1');")
                   .arg(id);
    }
    // The guard is set only after the insert succeeded, so a failed insert is retried by the next
    // test that needs the wells.
    QVERIFY(SqliteFile::exec(m_Service.valley(), sql + QStringLiteral("COMMIT;")));
    m_BulkAdded = true;
}

void TestWellSelection::pagesOfTwoThousand()
{
    addBulkWells();
    // The progress bar records its calls as events, letting the test check the order of show,
    // values and hide.
    PageProgressBar progress;
    m_Service.app->m_ProgressBar = &progress;
    ZStationData data;
    data.m_FilterOptions.m_MatchWellName = 1;
    data.m_FilterOptions.m_WellNamePattern = QStringLiteral("Bulk-*");
    auto dialog = open(data);
    QCOMPARE(dialog->table_filteredWells->rowCount(), 4001);
    QCOMPARE(dialog->textLabelFW->text(), QStringLiteral("Number of wells in this list: 4001"));
    // Each page asks for its own row count: two pages of 2000 and a last one of 1, all through
    // GetMappedListGZip.
    QCOMPARE(m_Service.service.operationsReceiving("SELECT 2000"), QStringList({ "GetMappedListGZip", "GetMappedListGZip" }));
    QCOMPARE(m_Service.service.operationsReceiving("SELECT 1"), QStringList({ "GetMappedListGZip" }));
    // The bar is set to three pages first, shown, moved once per page read, and hidden at the end.
    QCOMPARE(progress.events, QStringList({ "progress 0/3", "shown", "value 1", "value 2", "value 3", "hidden" }));
    // Sorting is switched back on after the fill, and the app's loading flag is cleared.
    QVERIFY(dialog->table_filteredWells->isSortingEnabled());
    QVERIFY(!m_Service.app->m_Loading);
}

void TestWellSelection::failedSecondPageKeepsExactlyTheRowsRead()
{
    addBulkWells();
    PageProgressBar progress;
    m_Service.app->m_ProgressBar = &progress;
    ZStationData data;
    auto dialog = open(data);
    // Auto-apply is turned off first, so setting the pattern and its box sends nothing until
    // applyFiltersClicked.
    dialog->cbAutoApplyFilters->setChecked(false);
    dialog->leWellNamePattern->setText(QStringLiteral("Bulk-*"));
    dialog->cbMatchWellName->setChecked(true);
    // Every attempt at the second page fails.
    progress.onValue = [this](int page) {
        if (page == 1)
            QVERIFY(m_Service.service.injectFault(QStringLiteral("GetMappedListGZip fail 3")));
    };
    PromptRecorder& prompts = *m_Prompts;
    dialog->applyFiltersClicked();
    QCOMPARE(prompts.texts(), QStringList({ "Failed to query the list of wells. Possible reason: SQL Server timed out. "
                                            "Please try again later!" }));
    QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Critical);
    // The rows of the first two pages, no empty row, and their number under the table.
    QCOMPARE(dialog->table_filteredWells->rowCount(), 2000);
    const QStringList ids = sortedIDs(dialog->table_filteredWells);
    QVERIFY(!column(dialog->table_filteredWells, 0).contains("<none>"));
    QCOMPARE(ids.first(), QStringLiteral("1001"));
    QCOMPARE(ids.last(), QStringLiteral("3000"));
    QCOMPARE(dialog->textLabelFW->text(), QStringLiteral("Number of wells in this list: 2000"));
    QVERIFY(dialog->table_filteredWells->isSortingEnabled());
    // The bar is hidden and the loading flag cleared even though the run ended in an error.
    QCOMPARE(progress.events.last(), QStringLiteral("hidden"));
    QVERIFY(!m_Service.app->m_Loading);
}

void TestWellSelection::capOfShownWells()
{
    addBulkWells();
    ZStationData data;
    auto dialog = std::make_unique<WellImportFromDBDialog>(nullptr, Qt::WindowFlags());
    // The cap is set before initialize(), which runs the query because the name filter is already
    // on.
    dialog->m_MaxWells = 3000;
    dialog->m_StationData = &data;
    data.m_FilterOptions.m_MatchWellName = 1;
    data.m_FilterOptions.m_WellNamePattern = QStringLiteral("Bulk-*");
    PromptRecorder& prompts = *m_Prompts;
    dialog->initialize();
    // At most 3000 rows are shown, the lowest ids 1001 to 4000, and a prompt says the rest were
    // left out.
    QCOMPARE(dialog->table_filteredWells->rowCount(), 3000);
    QCOMPARE(sortedIDs(dialog->table_filteredWells).first(), QStringLiteral("1001"));
    QCOMPARE(sortedIDs(dialog->table_filteredWells).last(), QStringLiteral("4000"));
    QCOMPARE(prompts.texts(), QStringList({ "The query resulted in more than 3000 wells. Only the top 3000 wells are "
                                            "displayed in the Filtered Wells list." }));
    // The last page is cut to the cap: 3000 - 2000 leaves a page of 1000 rows.
    QCOMPARE(m_Service.service.operationsReceiving("SELECT 1000"), QStringList({ "GetMappedListGZip" }));
}

void TestWellSelection::countySelectionsShareOneQuery()
{
    ZStationData data;
    data.m_FilterOptions.m_FilterCounty = 1;
    auto dialog = open(data);
    // Selections in the county list start a 300 ms single-shot timer instead of querying at once.
    // The interval is then set to 0 so the test need not wait.
    QCOMPARE(dialog->m_FilterTimer.interval(), 300);
    QVERIFY(dialog->m_FilterTimer.isSingleShot());
    dialog->m_FilterTimer.setInterval(0);
    const int before = m_Service.service.receivedTextCount();
    for (const char* county : { "Washoe, NV", "Douglas, NV", "Colusa, CA" })
        dialog->lvCounty->findItems(county, Qt::MatchExactly).first()->setSelected(true);
    // Three selections in a row only keep the timer running, and no text is sent before it fires.
    QVERIFY(dialog->m_FilterTimer.isActive());
    QCOMPARE(m_Service.service.receivedTextCount(), before);
    // QTRY_VERIFY runs the event loop until the timer has fired.
    QTRY_VERIFY(!dialog->m_FilterTimer.isActive());
    // One count and one page.
    QCOMPARE(m_Service.service.receivedTextCount() - before, 3);
    // The three counties appear as county ids 31, 5 and 6 in the reference.
    QCOMPARE(sortedIDs(dialog->table_filteredWells), expected("and ws.CountyID in (31, 5, 6)"));
}

void TestWellSelection::regionSelectionsQueryAtOnce()
{
    ZStationData data;
    data.m_FilterOptions.m_FilterManagementZone = 1;
    auto dialog = open(data);
    const int before = m_Service.service.receivedTextCount();
    dialog->lbManagementZone->findItems("Northern zone", Qt::MatchExactly).first()->setSelected(true);
    // Each region selection queries at once without the timer, three texts each time, so two
    // selections make six.
    QCOMPARE(m_Service.service.receivedTextCount() - before, 3);
    dialog->lbManagementZone->findItems("Southern zone", Qt::MatchExactly).first()->setSelected(true);
    QCOMPARE(m_Service.service.receivedTextCount() - before, 6);
    QVERIFY(!dialog->m_FilterTimer.isActive());
    QCOMPARE(sortedIDs(dialog->table_filteredWells), expected("and ws.ManagementZoneID in (1, 3)"));
}

void TestWellSelection::clearFiltersKeepsPatternsAndPeriodBoxes()
{
    ZStationData data;
    // Auto-apply is off, so nothing is queried until the explicit apply.
    data.m_FilterOptions.m_AutoApplyFilters = 0;
    data.m_FilterOptions.m_FilterCounty = 1;
    data.m_FilterOptions.m_Counties = QStringList { "Washoe, NV" };
    data.m_FilterOptions.m_MatchWellName = 1;
    data.m_FilterOptions.m_WellNamePattern = QStringLiteral("SV-*");
    data.m_FilterOptions.m_WaterLevelInTimePeriod = 1;
    auto dialog = open(data);
    dialog->applyFiltersClicked();
    QVERIFY(dialog->table_filteredWells->rowCount() > 0);
    // Clearing turns off the filter boxes and selections and empties the filtered list. It keeps
    // the pattern text, the auto-apply box and the period box.
    dialog->clearFiltersClicked();
    QCOMPARE(dialog->table_filteredWells->rowCount(), 0);
    QCOMPARE(dialog->textLabelFW->text(), QStringLiteral("Number of wells in this list: 0"));
    QVERIFY(!dialog->cbCounty->isChecked() && !dialog->cbMatchWellName->isChecked());
    QVERIFY(dialog->lvCounty->selectedItems().isEmpty());
    QVERIFY(!dialog->cbAutoApplyFilters->isChecked());
    QCOMPARE(dialog->leWellNamePattern->text(), QStringLiteral("SV-*"));
    QVERIFY(dialog->cbUseTimeConstrainWL->isChecked());
}

void TestWellSelection::movingWellsBetweenTheLists()
{
    ZStationData data;
    data.m_FilterOptions.m_FilterCounty = 1;
    data.m_FilterOptions.m_Counties = QStringList { "Washoe, NV" };
    auto dialog = open(data);
    QTableWidget* filtered = dialog->table_filteredWells;
    QTableWidget* displayed = dialog->table_displayedWells;
    const int n = filtered->rowCount();
    QVERIFY(n >= 3);
    // Pages with an active filter carry the check icon.
    auto icon = [&dialog](int page) { return dialog->filterToolbox->itemIcon(page).pixmap(16).toImage(); };
    const QImage checked = QIcon(":/images/check.png").pixmap(16).toImage();
    const QImage unchecked = QIcon(":/images/uncheck.png").pixmap(16).toImage();
    QVERIFY(!checked.isNull() && checked != unchecked);
    QCOMPARE(icon(2), checked);
    QCOMPARE(icon(0), unchecked);
    QCOMPARE(icon(9), unchecked);
    // Add is disabled until a row of the filtered list is selected.
    QVERIFY(!dialog->pbAdd->isEnabled());

    filtered->selectRow(1);
    QVERIFY(dialog->pbAdd->isEnabled());
    const QString picked = filtered->item(1, 0)->text();
    // Adding copies the selected row to the displayed list and clears the selection. It also
    // enables Save and updates the count.
    dialog->addClicked();
    QCOMPARE(column(displayed, 0), QStringList { picked });
    QVERIFY(filtered->selectedItems().isEmpty());
    QCOMPARE(dialog->textLabelWD->text(), QStringLiteral("Number of wells in this list: 1"));
    QVERIFY(dialog->pbSave->isEnabled());

    // A second add-all changes nothing: the displayed list ends with n rows, one per filtered
    // well, with no duplicate.
    dialog->addAllClicked();
    dialog->addAllClicked();
    QCOMPARE(displayed->rowCount(), n);
    QCOMPARE(sortedIDs(displayed), sortedIDs(filtered));
    QCOMPARE(dialog->textLabelWD->text(), QStringLiteral("Number of wells in this list: %1").arg(n));

    displayed->clearSelection();
    // MultiSelection is needed so selecting row 2 adds to row 0 rather than replacing it.
    displayed->setSelectionMode(QAbstractItemView::MultiSelection);
    displayed->selectRow(0);
    displayed->selectRow(2);
    QVERIFY(dialog->pbRemove->isEnabled());
    // Removing drops both selected rows and disables Remove again, since nothing is left selected.
    dialog->removeClicked();
    QCOMPARE(displayed->rowCount(), n - 2);
    QVERIFY(!dialog->pbRemove->isEnabled());
    QCOMPARE(dialog->textLabelWD->text(), QStringLiteral("Number of wells in this list: %1").arg(n - 2));

    dialog->removeAllClicked();
    QCOMPARE(displayed->rowCount(), 0);
    // An empty displayed list disables Save.
    QVERIFY(!dialog->pbSave->isEnabled());
    QCOMPARE(dialog->textLabelWD->text(), QStringLiteral("Number of wells in this list: 0"));
}

void TestWellSelection::acceptWritesTheFiltersBack()
{
    ZStationData data;
    data.m_WellIDs = QStringList { "5", "6" };
    // Well 6 has no entry in m_Wells, so its name cell is empty while its id still shows.
    data.m_Wells["5"].WellName = QStringLiteral("SV-005");
    auto dialog = open(data);
    QCOMPARE(column(dialog->table_displayedWells, 0), QStringList({ "5", "6" }));
    QCOMPARE(column(dialog->table_displayedWells, 2), QStringList({ "SV-005", "" }));
    // Auto-apply is turned off so the basin and alias changes do not start queries before accept.
    dialog->cbAutoApplyFilters->setChecked(false);
    dialog->cbGWBasin->setChecked(true);
    dialog->lbGWBasin->findItems("Yolo Subbasin", Qt::MatchExactly).first()->setSelected(true);
    dialog->lbGWBasin->findItems("Colusa Subbasin", Qt::MatchExactly).first()->setSelected(true);
    dialog->cbMatchAlias->setChecked(true);
    dialog->leAliasPattern->setText(QStringLiteral("X4*"));
    dialog->cbUseTimeConstrainWQ->setChecked(true);
    dialog->cbShowAliasAs->setCurrentIndex(dialog->cbShowAliasAs->findText("Cross Reference ID"));
    // Accept writes the dialog's filter state back into the collection's options and marks the app
    // modified.
    dialog->accept();

    const WellFiltrationOptions& o = data.m_FilterOptions;
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(o.m_FilterGWBasin, 1);
    // The basins come back in list order, Colusa before Yolo, not in the order they were selected.
    QCOMPARE(o.m_GWBasins, QStringList({ "Colusa Subbasin", "Yolo Subbasin" }));
    QCOMPARE(o.m_MatchAlias, 1);
    QCOMPARE(o.m_AliasPattern, QStringLiteral("X4*"));
    QCOMPARE(o.m_WaterQualityInTimePeriod, 1);
    QCOMPARE(o.m_AutoApplyFilters, 0);
    // The area is stored by its key, and the key of index 0 is "Current View".
    QCOMPARE(o.m_AreaName, QStringLiteral("Current View"));
    QCOMPARE(o.m_AliasSourceID, 12);
    // After accept the alias list holds source 12's alias for well 5.
    QCOMPARE(data.m_AliasList.m_IDToName.value("5"), QStringLiteral("X40035"));
    QVERIFY(m_Service.app->m_Modified);

    // The dialog's geometry, splitter positions and both table layouts are saved under the
    // version's group, with TableStateVersion 1.
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("4.1.12/WellImportFromDBDialog"));
    for (const char* key : { "x", "y", "width", "height", "spv0", "spv1", "spv2", "table_filteredWells",
                             "table_displayedWells" })
        QVERIFY2(settings.contains(key), key);
    QCOMPARE(settings.value("TableStateVersion").toInt(), 1);
}

void TestWellSelection::rejectKeepsTheFilters()
{
    ZStationData data;
    data.m_FilterOptions.m_Counties = QStringList { "Colusa, CA" };
    const QStringList counties = data.m_FilterOptions.m_Counties;
    {
        auto dialog = open(data);
        // The stored county is selected at opening even though the county filter is off.
        QCOMPARE(dialog->lvCounty->selectedItems().size(), 1);
        dialog->cbAutoApplyFilters->setChecked(false);
        dialog->cbCounty->setChecked(true);
        dialog->lvCounty->clearSelection();
        dialog->resize(700, 500);
        dialog->reject();
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
    }
    // None of the changes made in the dialog reach the options on reject: the filter stays off,
    // the counties stay the same and auto-apply stays on.
    QCOMPARE(data.m_FilterOptions.m_FilterCounty, 0);
    QCOMPARE(data.m_FilterOptions.m_Counties, counties);
    QCOMPARE(data.m_FilterOptions.m_AutoApplyFilters, 1);
    // The app is still marked modified after a reject.
    QVERIFY(m_Service.app->m_Modified);
    // The next opening takes the size saved.
    auto again = open(data);
    // The size set before reject was saved and is used when the dialog opens again.
    QCOMPARE(again->size(), QSize(700, 500));
}

void TestWellSelection::savedListFile_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QByteArray>("content");
    // The ids are written comma-joined. Each id is trimmed and blanks are skipped, and an empty
    // list writes an empty file.
    QTest::newRow("three wells") << QStringList { "101", "205", "340" } << QByteArray("101,205,340");
    QTest::newRow("blank ids left out") << QStringList { " 101 ", "", "340" } << QByteArray("101,340");
    QTest::newRow("empty list") << QStringList() << QByteArray();
}

void TestWellSelection::savedListFile()
{
    QFETCH(QStringList, ids);
    QFETCH(QByteArray, content);
    ZStationData data;
    auto dialog = open(data);
    // Sorting is turned off so the rows keep the order of ids, which the file content depends on.
    dialog->table_displayedWells->setSortingEnabled(false);
    dialog->table_displayedWells->setRowCount(ids.size());
    for (int row = 0; row < ids.size(); ++row)
        dialog->table_displayedWells->setItem(row, 0, new QTableWidgetItem(ids.at(row)));
    // Each data row writes its own file, named after its tag.
    const QString path = m_Bed.filePath(QStringLiteral("saved-%1.txt").arg(QTest::currentDataTag()));
    PromptRecorder& prompts = *m_Prompts;
    prompts.fileAnswers.enqueue(path);
    dialog->SaveClicked();
    // Exactly one save request is made, with the caption "Save Wells", and no message follows a
    // good write.
    QCOMPARE(prompts.fileRequests.first().kind, XPromptHandler::FileKind::Save);
    QCOMPARE(prompts.fileRequests.first().caption, QStringLiteral("Save Wells"));
    QVERIFY(prompts.messages.isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
}

void TestWellSelection::unwritableListFile()
{
    ZStationData data;
    data.m_WellIDs = QStringList { "7" };
    auto dialog = open(data);
    PromptRecorder& prompts = *m_Prompts;
    // The folder does not exist, so opening the file fails and the dialog warns instead of
    // writing.
    prompts.fileAnswers.enqueue(m_Bed.filePath(QStringLiteral("missing-folder/list.txt")));
    dialog->SaveClicked();
    QCOMPARE(prompts.texts(), QStringList({ "Could not open the selected file for writing. Please check whether the file "
                                            "is write-protected or being used by other applications.\n\n" }));
    QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Warning);
}

void TestWellSelection::importedListFile()
{
    const QString path = m_Bed.filePath(QStringLiteral("import.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("101,205,290");
    file.close();
    ZStationData data;
    data.m_WellIDs = QStringList { "205" };
    auto dialog = open(data);
    // Save is enabled because the collection already shows one well.
    QVERIFY(dialog->pbSave->isEnabled());
    PromptRecorder& prompts = *m_Prompts;
    prompts.fileAnswers.enqueue(path);
    // The filter choice is answered along with the file, so the dialog reads the file as a well-id
    // list.
    prompts.filterAnswers.enqueue(QStringLiteral("QVX Well ID (*.*)"));
    dialog->importClicked();
    // Three ids are read, but 205 is already displayed, so only two are added.
    QCOMPARE(prompts.texts(), QStringList({ "3 wells have been read from the selected file. \n2 wells have been added to "
                                            "the Wells to be Displayed list.\n" }));
    QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Warning);
    QCOMPARE(sortedIDs(dialog->table_displayedWells), QStringList({ "101", "205", "290" }));
    QCOMPARE(dialog->textLabelWD->text(), QStringLiteral("Number of wells in this list: 3"));
    const int row = column(dialog->table_displayedWells, 0).indexOf("290");
    // Imported wells get their name and alias filled from the lookups, not only their id.
    QCOMPARE(dialog->table_displayedWells->item(row, 2)->text(), QStringLiteral("SV-290"));
    QCOMPARE(dialog->table_displayedWells->item(row, 1)->text(), dialog->m_AliasLookup.m_IDToName.value("290"));
    QVERIFY(!dialog->table_displayedWells->item(row, 1)->text().isEmpty());

    // Saved and read back: nothing new.
    const QString saved = m_Bed.filePath(QStringLiteral("roundtrip.txt"));
    prompts.fileAnswers.enqueue(saved);
    dialog->SaveClicked();
    // The messages are cleared so the next texts() holds only the second import's message.
    prompts.messages.clear();
    prompts.fileAnswers.enqueue(saved);
    prompts.filterAnswers.enqueue(QStringLiteral("QVX Well ID (*.*)"));
    dialog->importClicked();
    // Reading back the saved list adds nothing, since every id in it is already displayed.
    QCOMPARE(prompts.texts(), QStringList({ "3 wells have been read from the selected file. \n0 wells have been added to "
                                            "the Wells to be Displayed list.\n" }));
    QCOMPARE(dialog->table_displayedWells->rowCount(), 3);
}

QTEST_MAIN(TestWellSelection)
#include "tst_wellselection.moc"
