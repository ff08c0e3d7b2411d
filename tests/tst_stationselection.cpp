// The station selection dialog through the local data service: which filters send a query, the
// filters against the demo stations, the saved-view area and areas without an extent, paging up
// to the cap and a failed page, the delay of list filters, clearing, sorted tables, moving
// stations between the lists, the station-ID list files, accept and reject with their settings,
// and the entry that runs the dialog for a collection.
#include "support/ModalAnswer.h"
#include "support/PageProgressBar.h"
#include "support/PromptRecorder.h"
#include "support/SelectionTableText.h"
#include "support/SqliteFile.h"
#include "support/StationDialogBed.h"
#include "support/StationTestService.h"
#include "support/Screenshot.h"

#include "app/GAppData.h"
#include "charts/ZViewData.h"
#include "framework/XDialogSettings.h"
#include "framework/XFolder.h"
#include "framework/XObjectItem.h"
#include "layers/surfacewater/SWStationQuery.h"
#include "layers/surfacewater/SWStations.h"
#include "layers/surfacewater/ZSWStationData.h"

#include <QSettings>
#include <QTest>

#include <memory>

namespace {

using Bed = StationDialogBed;
using Cells = SelectionTableText;

// Every row of the table holds the name of its own station.
void verifyPairs(const QTableWidget* table, const QString& database)
{
    const QStringList rows = SqliteFile::rows(database, QStringLiteral("select SWStationID, Name from SWStation"));
    QHash<QString, QString> names;
    // Each result row is tab-separated. Section 0 is the ID, and section 1 onward is the rest, so
    // a name that itself holds a tab stays whole.
    for (const QString& row : rows)
        names.insert(row.section(QLatin1Char('\t'), 0, 0), row.section(QLatin1Char('\t'), 1));
    for (int row = 0; row < table->rowCount(); ++row) {
        const QString id = table->item(row, 0)->text();
        QCOMPARE(table->item(row, 1)->text(), names.value(id));
    }
}

// The name pattern as the only filter, queried on "Apply Filters" only.
void matchNamesOnRequest(ZSWStationData& data, const QString& pattern)
{
    // With auto apply off, opening the dialog sends no station query. The caller then controls
    // when the query runs by calling applyFiltersClicked.
    data.m_FiltrationOptions.m_AutoApply = 0;
    data.m_FiltrationOptions.m_StationNamePatternActive = 1;
    data.m_FiltrationOptions.m_StationNamePattern = pattern;
}

} // namespace

class TestStationSelection : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formAndNewCollection();
    void noFilterSendsNoQuery();
    void filtersMatchTheDatabase_data();
    void filtersMatchTheDatabase();
    void savedViewKeepsOnlyStationsInsideItsPolygon();
    void missingSavedViewReopensAsCurrentView();
    void areasWithoutExtent();
    void pages_data();
    void pages();
    void failedSecondPageKeepsExactlyTheRowsRead();
    void countyPicksShareOneQuery();
    void clearFiltersEndsEmpty();
    void sortedTablesKeepIdsWithTheirNames();
    void movingStationsBetweenTheLists();
    void importedListFile();
    void failedImports_data();
    void failedImports();
    void savedListFile();
    void acceptWritesTheFiltersBack();
    void rejectKeepsTheFilters();
    void chooserRunsTheDialog();

private:
    std::unique_ptr<SWStations> open(ZSWStationData& data);

    // Declared before m_Bed, because m_Bed is built from m_Service. Members are initialised in
    // declaration order, so swapping the two lines would pass an unconstructed service to the bed.
    StationTestService m_Service;
    Bed m_Bed { m_Service };
    // A reference into the bed's prompt recorder, so each test reads the recorder that the bed
    // installs. It is declared after m_Bed, so the bed exists when the reference binds.
    std::unique_ptr<PromptRecorder>& m_Prompts = m_Bed.prompts;    // the test's own, from the bed
};

void TestStationSelection::initTestCase()
{
    // The application version becomes the prefix of the settings group that
    // acceptWritesTheFiltersBack reads back.
    QCoreApplication::setApplicationVersion(QStringLiteral("4.1.12"));
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    GAppData* app = m_Service.app.get();
    // Maps access mode IDs 1, 2 and 3 to the names that the access filter rows select by. The
    // paging stations inserted below use ID 1, so they are Public.
    WellTestService::fillList(app->m_DBAccessModeListX, { "1", "2", "3" }, { "Public", "Restricted", "Confidential" });
    // Period 31 spans 2021. Tests that clear m_TimePeriodID put it back to 31.
    m_Bed.setUp(31, QDate(2021, 1, 1), QDate(2021, 12, 31));

    // Public stations of their own for paging, away from the demo stations and in no group or type
    // of the lists: 1000 named "PageA-<id>", 2001 "PageB-<id>" (one whose name holds the separator
    // of the result rows, one without a latitude) and 20001 "PageC-<id>"; and a station with a quote
    // in its name.
    const QString insert = QStringLiteral(
        "INSERT INTO SWStation (SWStationID, Name, CoordinateSystemID, StationGroupID, StationTypeID, longitude, "
        "latitude, CountyID, AccessModeID) WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
        "SELECT i, '%3-' || i, 5, 9, 9, -120.5, 40.5, 58, 1 FROM n;");
    // All inserts run in one transaction. Each recursive insert numbers its stations from the
    // first to the last argument, inclusive. PageA gives 300001 to 301000, which is 1000 stations.
    // PageB gives 310001 to 312001, which is 2001. PageC gives 400001 to 420001, which is 20001.
    // The two updates then give 310500 a name holding the row separator and take the latitude from
    // 310600. The quote in the last name is doubled so that SQL reads it as one apostrophe.
    QVERIFY(SqliteFile::exec(m_Service.valley(),
        QStringLiteral("BEGIN;") + insert.arg(300001).arg(301000).arg("PageA") + insert.arg(310001).arg(312001).arg("PageB")
            + insert.arg(400001).arg(420001).arg("PageC")
            + QStringLiteral("UPDATE SWStation SET Name = 'PageB-310500~~x' WHERE SWStationID = 310500;"
                             "UPDATE SWStation SET latitude = NULL WHERE SWStationID = 310600;"
                             "INSERT INTO SWStation (SWStationID, Name, CoordinateSystemID, StationGroupID, StationTypeID,"
                             " longitude, latitude, CountyID, AccessModeID) VALUES (300000, 'O''Neil Slough', 5, 9, 9,"
                             " -120.5, 40.5, 58, 1);COMMIT;")));
    // The accessible-ID set is computed after the inserts, so the paging stations count as
    // visible. The check pins the demo split: station 5 is the user's and station 3 is not.
    app->m_AccessibleSWStationIDs = ZSWStationData::GetAccessibleSWStationIDs();
    QVERIFY(app->m_AccessibleSWStationIDs->contains(5) && !app->m_AccessibleSWStationIDs->contains(3));
}

void TestStationSelection::init()
{
    m_Bed.startTest();
}

void TestStationSelection::cleanup()
{
    m_Bed.endTest();
}

std::unique_ptr<SWStations> TestStationSelection::open(ZSWStationData& data)
{
    return Bed::open(data, &SWStations::m_pSWStationData);
}

void TestStationSelection::formAndNewCollection()
{
    {
        SWStations dialog(nullptr, Qt::WindowFlags());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Stations"));
        QCOMPARE(dialog.comboArea->count(), 2);
        QCOMPARE(dialog.m_AreaDataNames, QStringList({ "Current View", "Project Area" }));
        // Counts the filter pages in the toolbox. Page 5 is the data-availability page that holds
        // the time-period boxes.
        QCOMPARE(dialog.filterToolbox->count(), 7);
        QCOMPARE(dialog.filterToolbox->itemText(5), QStringLiteral("Data Availability"));
        for (const QTableWidget* table : { dialog.table_filteredStations, dialog.table_displayedStations }) {
            QCOMPARE(table->columnCount(), 2);
            QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("Station ID"));
            QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Name"));
        }
        // List selections restart this single-shot timer, so several quick picks end in one query;
        // countyPicksShareOneQuery relies on this.
        QCOMPARE(dialog.m_ApplyTimer.interval(), 300);
        QVERIFY(dialog.m_ApplyTimer.isSingleShot());
        QCOMPARE(dialog.size(), QSize(800, 600));
        QCOMPARE(dialog.splitter->sizes().size(), 3);
    }
    // A new collection: auto apply on, every filter off, the area "Current View".
    ZSWStationData data;
    auto dialog = open(data);
    // A default ZSWStationData stands for a new collection.
    Bed::verifyNewCollectionFilters(*dialog);
    QStringList counties;
    for (int i = 0; i < dialog->lbCounty->count(); ++i)
        counties << dialog->lbCounty->item(i)->text();
    // Counties of stations the user may see, sorted; none of the station the user may not see.
    QCOMPARE(counties, QStringList({ "Butte, CA", "Colusa, CA", "Sutter, CA", "Yolo, CA", "Yuba, CA" }));
    QCOMPARE(dialog->lbStationGroup->count(), 3);
    QVERIFY(!dialog->pbAdd->isEnabled() && !dialog->pbRemove->isEnabled() && !dialog->pbSave->isEnabled());
}

void TestStationSelection::noFilterSendsNoQuery()
{
    ZSWStationData data;
    // Taken before the dialog opens, so the difference counts every request made by opening.
    const int before = m_Service.service.receivedTextCount();
    auto dialog = open(data);
    // The county list and nothing else.
    QCOMPARE(m_Service.service.receivedTextCount() - before, 1);
    // The county SQL is sent through GetMappedList2GZip. The check uses the last operation that
    // received that statement.
    QCOMPARE(m_Service.service.operationsReceiving(SWStationQuery::countySql()).last(),
             QStringLiteral("GetMappedList2GZip"));
    QCOMPARE(dialog->textLabelFW->text(), Bed::stationCount(0));
    QCOMPARE(dialog->table_filteredStations->rowCount(), 0);

    // The time-period boxes alone are no filter, and "Apply Filters" asks nothing either.
    dialog->cbUseTimeConstrainFlow->setChecked(true);
    dialog->pbApplyFilters->click();
    QCOMPARE(m_Service.service.receivedTextCount() - before, 1);
    QCOMPARE(dialog->textLabelFW->text(), Bed::stationCount(0));
}

void TestStationSelection::filtersMatchTheDatabase_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("stations");

    // The demo user sees stations 1, 2, 4 and 5 of the demo.
    QTest::newRow("station type") << "type" << "" << QStringList { "4" };
    QTest::newRow("station group, with its extra table") << "group" << "" << QStringList { "1", "5" };
    QTest::newRow("counties") << "county" << "" << QStringList { "4", "5" };
    QTest::newRow("access modes") << "access" << "" << QStringList { "4", "5" };
    QTest::newRow("access mode and type together") << "access type" << "" << QStringList { "4" };
    // "Flow at any time" keeps all four visible stations, while "flow in the period" drops station
    // 2. Station 2 therefore has flow only outside 2021.
    QTest::newRow("flow at any time") << "flow" << "" << QStringList { "1", "2", "4", "5" };
    QTest::newRow("flow in the period") << "flow period" << "" << QStringList { "1", "4", "5" };
    // With no current period (ID 0), the period restriction is not applied, and all four stations
    // come back as in "flow at any time".
    QTest::newRow("flow in the period without a current period")
        << "flow period noperiod" << "" << QStringList { "1", "2", "4", "5" };
    QTest::newRow("water parameters in the period") << "quality period" << "" << QStringList { "1", "2", "4", "5" };
    // The ID pattern holds a wildcard term and a plain term separated by a comma. "1*" matches
    // only station 1 among the visible stations, because the paging IDs start with 3 or 4.
    QTest::newRow("id pattern") << "id" << "1*, 5" << QStringList { "1", "5" };
    // A pattern with a quote is expected to return no rows at all, rather than widening the match
    // to every station.
    QTest::newRow("id pattern holding a quote") << "id" << "1' or 1=1" << QStringList();
    QTest::newRow("name pattern") << "name" << "Sacramento*" << QStringList { "1", "5" };
    // The quote stays part of the name pattern and still matches the inserted station 300000 named
    // with an apostrophe.
    QTest::newRow("name pattern holding a quote") << "name" << "O'Neil*" << QStringList { "300000" };
}

void TestStationSelection::filtersMatchTheDatabase()
{
    QFETCH(QString, filter);
    QFETCH(QString, pattern);
    QFETCH(QStringList, stations);
    // The filter column is a space-separated set of words. Each word turns on one filter, so
    // "access type" activates two.
    const QStringList parts = filter.split(' ');
    ZSWStationData data;
    SWStationFiltrationOptions& o = data.m_FiltrationOptions;
    o.m_StationTypeActive = parts.contains("type");
    // Every value list is filled on each row, and only the flags taken from the words decide which
    // of them apply.
    o.m_StationTypes = QStringList { "Canal gauge" };
    o.m_StationGroupActive = parts.contains("group");
    o.m_StationGroups = QStringList { "Sacramento River" };
    o.m_CountyActive = parts.contains("county");
    o.m_Counties = QStringList { "Sutter, CA", "Yolo, CA" };
    o.m_AccessModeActive = parts.contains("access");
    o.m_AccessModes = QStringList { "Restricted", "Confidential" };
    o.m_FlowDataActive = parts.contains("flow");
    // The "period" word sets both current-period flags at once, so it restricts flow and
    // water-parameter filters alike.
    o.m_FlowCurrentPeriodOnly = o.m_WaterParameterCurrentPeriodOnly = parts.contains("period");
    o.m_WaterParameterDataActive = parts.contains("quality");
    o.m_StationIDPatternActive = parts.contains("id");
    o.m_StationIDPattern = pattern;
    o.m_StationNamePatternActive = parts.contains("name");
    o.m_StationNamePattern = pattern;
    // Clearing the period here affects the query that opening the dialog runs, since auto apply is
    // on for a new collection.
    if (parts.contains("noperiod"))
        m_Service.app->m_TimePeriodID = 0;

    auto dialog = open(data);
    // Restored right after opening, so later rows and tests see period 31 again.
    m_Service.app->m_TimePeriodID = 31;
    // A filter row that shows any prompt fails, and the prompt texts are joined into the failure
    // message.
    QVERIFY2(m_Prompts->messages.isEmpty(), qPrintable(m_Prompts->texts().join(" | ")));
    // IDs are compared after numeric sorting, so the table's own sort order does not matter here.
    QCOMPARE(Cells::numericallySorted(Cells::column(dialog->table_filteredStations, 0)), stations);
    QCOMPARE(dialog->textLabelFW->text(), Bed::stationCount(stations.size()));
    verifyPairs(dialog->table_filteredStations, m_Service.valley());
}

void TestStationSelection::savedViewKeepsOnlyStationsInsideItsPolygon()
{
    // A view whose rectangle holds stations 1, 2, 4 and 5, and whose polygon is the western part up to
    // longitude -121.9: only station 1 (at -122.0) lies inside it.
    XObjectItem* item = m_Bed.addSavedView(QStringLiteral("{west}"), QStringLiteral("West of the valley"),
        { -122.1, 38.7 }, { -121.5, 39.4 }, { { -122.1, 38.7 }, { -121.9, 38.7 }, { -121.9, 39.4 }, { -122.1, 39.4 } });

    ZSWStationData data;
    data.m_FiltrationOptions.m_AreaActive = 1;
    // The area is stored as the view's GUID key. The combo shows the view's name, and
    // m_AreaDataNames holds the key at the same index.
    data.m_FiltrationOptions.m_Area = QStringLiteral("{west}");
    auto dialog = open(data);
    QCOMPARE(dialog->comboArea->currentText(), QStringLiteral("West of the valley"));
    QCOMPARE(dialog->m_AreaDataNames, QStringList({ "Current View", "Project Area", "{west}" }));
    QCOMPARE(Cells::column(dialog->table_filteredStations, 0), QStringList { "1" });
    QCOMPARE(dialog->textLabelFW->text(), Bed::stationCount(1));
    // The saved view is deleted at the end so later tests see only the two built-in areas.
    delete item;
}

void TestStationSelection::missingSavedViewReopensAsCurrentView()
{
    ZSWStationData data;
    // The area names a view that does not exist, and m_AreaActive is left off. The combo falls
    // back to index 0, and accepting writes "Current View" back over the missing key.
    data.m_FiltrationOptions.m_Area = QStringLiteral("{gone}");
    auto dialog = open(data);
    QCOMPARE(dialog->comboArea->currentIndex(), 0);
    QCOMPARE(dialog->comboArea->currentText(), QStringLiteral("Current View"));
    dialog->accept();
    QCOMPARE(data.m_FiltrationOptions.m_Area, QStringLiteral("Current View"));
}

void TestStationSelection::areasWithoutExtent()
{
    // A view without an extent.
    auto* view = new ZViewData;
    view->m_GuidKey = QStringLiteral("{soon gone}");
    auto* item = new XObjectItem(m_Bed.views(), QStringLiteral("Soon gone"));
    item->m_Data = view;
    ZSWStationData data;
    matchNamesOnRequest(data, QStringLiteral("Sacramento*"));
    auto dialog = open(data);
    dialog->applyFiltersClicked();
    // Two stations match before any area is applied. This baseline shows that the later empty
    // lists come from the area failures.
    QCOMPARE(dialog->textLabelFW->text(), Bed::stationCount(2));

    // No project record: the project area has no extent. The list ends empty and its count says so.
    dialog->cbArea->setChecked(true);
    dialog->comboArea->setCurrentIndex(1);
    dialog->applyFiltersClicked();
    QCOMPARE(m_Prompts->texts(), QStringList { "Failed to determine the extent of the project area." });
    QCOMPARE(m_Prompts->messages.first().kind, XPromptHandler::MessageKind::Critical);
    QCOMPARE(dialog->table_filteredStations->rowCount(), 0);
    QCOMPARE(dialog->textLabelFW->text(), Bed::stationCount(0));

    // A saved view removed while the dialog is open.
    dialog->comboArea->setCurrentIndex(2);
    delete item;
    // Cleared so the comparison below sees only the message from this apply.
    m_Prompts->messages.clear();
    dialog->applyFiltersClicked();
    QCOMPARE(m_Prompts->texts(), QStringList { "Failed to determine the extent of the selected view." });
    QCOMPARE(dialog->table_filteredStations->rowCount(), 0);
}

void TestStationSelection::pages_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("rows");
    // The progress events recorded by PageProgressBar, in order.
    QTest::addColumn<QStringList>("progress");
    // The page statements expected from the service: one "SELECT 1000" for each full page, and
    // "SELECT 1" for a one-row last page.
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("1000: one page, no progress widget")
        << "PageA-*" << 1000 << QStringList() << QStringList { "SELECT 1000" } << QStringList();
    // 2001 stations make pages of 1000, 1000 and 1, so the bar goes 0/3 and reaches 3. The station
    // whose name holds the separator (310500) and the one without a latitude (310600) are dropped,
    // leaving 2001 - 2 = 1999 rows.
    QTest::newRow("2001: three pages; the separator and the missing latitude are not listed")
        << "PageB-*" << 1999 << QStringList { "progress 0/3", "shown", "value 1", "value 2", "value 3", "hidden" }
        << QStringList { "SELECT 1000", "SELECT 1000", "SELECT 1" } << QStringList();
    // 20001 matches make twenty full pages for the 20000-row cap. No 21st page is requested, and
    // the cap warning is the only prompt.
    QStringList twenty { "progress 0/20", "shown" };
    QStringList twentyPages;
    for (int page = 1; page <= 20; ++page) {
        twenty << QStringLiteral("value %1").arg(page);
        twentyPages << QStringLiteral("SELECT 1000");
    }
    QTest::newRow("20001: twenty pages up to the cap, then the warning")
        << "PageC-*" << 20000 << (twenty << "hidden") << twentyPages
        << QStringList { "The query resulted in more than 20000 stations. Only the top 20000 stations are displayed "
                         "in the Filtered Stations list." };
}

void TestStationSelection::pages()
{
    QFETCH(QString, pattern);
    QFETCH(int, rows);
    QFETCH(QStringList, progress);
    QFETCH(QStringList, statements);
    QFETCH(QStringList, messages);
    PageProgressBar bar;
    // Points the app at the recording progress bar, so the dialog's paging reports into
    // bar.events.
    m_Service.app->m_ProgressBar = &bar;
    ZSWStationData data;
    matchNamesOnRequest(data, pattern);
    auto dialog = open(data);
    // Both counters are read after open, because matchNamesOnRequest keeps the open from querying
    // stations; only the apply is counted.
    const int before = m_Service.service.receivedTextCount();
    const int thousands = m_Service.service.operationsReceiving("SELECT 1000").size();
    dialog->applyFiltersClicked();

    // One count, then each page with its statement and its row count.
    QCOMPARE(m_Service.service.receivedTextCount() - before, 1 + 2 * statements.size());
    QCOMPARE(m_Service.service.operationsReceiving("SELECT 1000").size() - thousands,
             int(statements.count("SELECT 1000")));
    QCOMPARE(bar.events, progress);
    QCOMPARE(m_Prompts->texts(), messages);
    QTableWidget* table = dialog->table_filteredStations;
    QCOMPARE(table->rowCount(), rows);
    QCOMPARE(dialog->textLabelFW->text(), Bed::stationCount(rows));
    const QStringList ids = Cells::column(table, 0);
    // No row may carry the placeholder ID, which would come from a result row that failed to
    // parse.
    QVERIFY(!ids.contains("<none>"));
    QVERIFY(!ids.contains("310500") && !ids.contains("310600"));
    // Sorting must be enabled again after filling; paging must not leave it off.
    QVERIFY(table->isSortingEnabled());
    // The app's loading flag must be cleared once paging ends.
    QVERIFY(!m_Service.app->m_Loading);
    if (pattern == "PageC-*")
        QCOMPARE(Cells::numericallySorted(ids).last(), QStringLiteral("420000"));
    verifyPairs(table, m_Service.valley());
}

void TestStationSelection::failedSecondPageKeepsExactlyTheRowsRead()
{
    PageProgressBar bar;
    m_Service.app->m_ProgressBar = &bar;
    ZSWStationData data;
    matchNamesOnRequest(data, QStringLiteral("Sacramento*"));
    auto dialog = open(data);
    dialog->applyFiltersClicked();
    QCOMPARE(dialog->textLabelFW->text(), Bed::stationCount(2));

    dialog->leStationNamePattern->setText(QStringLiteral("PageB-*"));
    // Arranges for the second page to fail on the next apply; the bed's helper receives the bar.
    m_Bed.failSecondPage(bar);
    dialog->applyFiltersClicked();
    // The first page's rows less the separator and the missing latitude.
    QTableWidget* table = dialog->table_filteredStations;
    // The first page holds 310001 to 311000, which is 1000 IDs. Dropping 310500 and 310600 leaves
    // 998, and 311000 is the last ID read. The helper checks the table, the count label and the
    // bar against these numbers.
    m_Bed.verifyFailedSecondPage(table, dialog->textLabelFW, bar, 998, QStringLiteral("311000"));
    // QCOMPARE and QVERIFY inside the helper only return from the helper, so this check stops the
    // test after a failure there.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!Cells::column(table, 0).contains("<none>"));

    // "Add All" takes exactly the rows read.
    dialog->addAllClicked();
    QCOMPARE(dialog->table_displayedStations->rowCount(), 998);
    QVERIFY(!Cells::column(dialog->table_displayedStations, 0).contains("<none>"));
    QVERIFY(!Cells::column(dialog->table_displayedStations, 0).contains(""));
}

void TestStationSelection::countyPicksShareOneQuery()
{
    ZSWStationData data;
    data.m_FiltrationOptions.m_CountyActive = 1;
    auto dialog = open(data);
    QCOMPARE(dialog->textLabelFW->text(), Bed::stationCount(0));
    // A zero interval lets QTRY_VERIFY wait briefly while the restart behaviour stays the same.
    dialog->m_ApplyTimer.setInterval(0);
    const int before = m_Service.service.receivedTextCount();
    for (const char* county : { "Butte, CA", "Colusa, CA", "Sutter, CA" })
        dialog->lbCounty->findItems(county, Qt::MatchExactly).first()->setSelected(true);
    QVERIFY(dialog->m_ApplyTimer.isActive());
    // Right after the three selections the timer is running and no request has gone out yet, so
    // the picks are held together.
    QCOMPARE(m_Service.service.receivedTextCount(), before);
    QTRY_VERIFY(!dialog->m_ApplyTimer.isActive());
    // One count and one page.
    QCOMPARE(m_Service.service.receivedTextCount() - before, 3);
    QCOMPARE(Cells::numericallySorted(Cells::column(dialog->table_filteredStations, 0)),
             QStringList({ "1", "2", "5" }));

    // A list whose filter is off starts no query.
    dialog->lbStationType->item(0)->setSelected(true);
    QVERIFY(!dialog->m_ApplyTimer.isActive());
}

void TestStationSelection::clearFiltersEndsEmpty()
{
    ZSWStationData data;
    SWStationFiltrationOptions& o = data.m_FiltrationOptions;
    o.m_CountyActive = 1;
    o.m_Counties = QStringList { "Butte, CA" };
    o.m_StationNamePatternActive = 1;
    o.m_StationNamePattern = QStringLiteral("*River*");
    o.m_FlowCurrentPeriodOnly = 1;
    o.m_AreaActive = 1;
    o.m_Area = QStringLiteral("Project Area");
    auto dialog = open(data);
    // The project area has no extent here.
    QCOMPARE(m_Prompts->texts(), QStringList { "Failed to determine the extent of the project area." });
    // Auto apply is on, so unchecking the area reruns the query. Station 2 alone passes the Butte
    // county and "*River*" name filters.
    dialog->cbArea->setChecked(false);
    QCOMPARE(Cells::column(dialog->table_filteredStations, 0), QStringList { "2" });

    dialog->clearFiltersClicked();
    QCOMPARE(dialog->table_filteredStations->rowCount(), 0);
    QCOMPARE(dialog->textLabelFW->text(), Bed::stationCount(0));
    QVERIFY(dialog->lbCounty->selectedItems().isEmpty());
    QVERIFY(!dialog->cbCounty->isChecked() && !dialog->cbMatchStationName->isChecked());
    QVERIFY(!dialog->cbUseTimeConstrainFlow->isChecked());
    QCOMPARE(dialog->comboArea->currentIndex(), 0);
    // Clearing unchecks the name filter but leaves its pattern text, and it leaves auto apply on.
    QCOMPARE(dialog->leStationNamePattern->text(), QStringLiteral("*River*"));
    QVERIFY(dialog->cbAutoApplyFilters->isChecked());
    // Clearing sends no query that fails again, so the prompt count stays at the one from opening.
    QCOMPARE(m_Prompts->messages.size(), 1);
}

void TestStationSelection::sortedTablesKeepIdsWithTheirNames()
{
    ZSWStationData data;
    // Station 31 has no database record, so its m_Stations entry is default-built and gets an
    // empty name.
    data.m_StationIDs = QStringList { "1", "2", "4", "5", "31" };
    for (const QString id : { "1", "2", "4", "5" })
        data.m_Stations[id].Name = SqliteFile::rows(m_Service.valley(), "select Name from SWStation where SWStationID = " + id).value(0);
    data.m_FiltrationOptions.m_AutoApply = 0;
    data.m_FiltrationOptions.m_StationIDPatternActive = 1;
    data.m_FiltrationOptions.m_StationIDPattern = QStringLiteral("31000*");
    SWStations dialog(nullptr, Qt::WindowFlags());
    // The sort order is set before initialize, so both tables are already sorted when they are
    // filled.
    dialog.table_filteredStations->sortItems(0, Qt::AscendingOrder);
    dialog.table_displayedStations->sortItems(0, Qt::DescendingOrder);
    dialog.m_pSWStationData = &data;
    dialog.initialize();

    // Text order: "5" first; a station without a record keeps its row with an empty name.
    QCOMPARE(Cells::column(dialog.table_displayedStations, 0), QStringList({ "5", "4", "31", "2", "1" }));
    QCOMPARE(dialog.table_displayedStations->item(2, 1)->text(), QString());
    dialog.applyFiltersClicked();
    // "31000*" matches 310001 to 310009, nine stations, listed in ascending text order.
    QCOMPARE(Cells::column(dialog.table_filteredStations, 0).mid(0, 3), QStringList({ "310001", "310002", "310003" }));
    verifyPairs(dialog.table_filteredStations, m_Service.valley());
    dialog.addAllClicked();
    // Five displayed plus nine added makes 14. After the add, the descending sort still puts "5"
    // first.
    QCOMPARE(dialog.table_displayedStations->rowCount(), 14);
    QCOMPARE(dialog.table_displayedStations->item(0, 0)->text(), QStringLiteral("5"));
    for (int row = 0; row < dialog.table_displayedStations->rowCount(); ++row) {
        const QString id = dialog.table_displayedStations->item(row, 0)->text();
        const QString name = dialog.table_displayedStations->item(row, 1)->text();
        // IDs above 1000 come from the PageB insert and are named "PageB-<id>". The rest keep the
        // names loaded above, and 31's is empty.
        QCOMPARE(name, id.toInt() > 1000 ? QStringLiteral("PageB-") + id : data.m_Stations.value(id).Name);
    }
}

void TestStationSelection::movingStationsBetweenTheLists()
{
    ZSWStationData data;
    data.m_FiltrationOptions.m_AccessModeActive = 1;
    data.m_FiltrationOptions.m_AccessModes = QStringList { "Restricted", "Confidential" };
    auto dialog = open(data);
    QTableWidget* filtered = dialog->table_filteredStations;
    QTableWidget* displayed = dialog->table_displayedStations;
    // Restricted or Confidential access matches two stations. The page marks then show only the
    // access page, index 1, as active.
    QCOMPARE(filtered->rowCount(), 2);
    // Pages with an active filter carry the check icon.
    QCOMPARE(Bed::pageMarks(dialog->filterToolbox),
             QList<bool>({ false, true, false, false, false, false, false }));

    QVERIFY(!dialog->pbAdd->isEnabled());
    filtered->selectRow(1);
    // "Add" is enabled only while a filtered row is selected.
    QVERIFY(dialog->pbAdd->isEnabled());
    const QString picked = filtered->item(1, 0)->text();
    dialog->pbAdd->click();
    QCOMPARE(Cells::column(displayed, 0), QStringList { picked });
    // Adding clears the filtered selection, and the displayed count and the save button follow the
    // new row.
    QVERIFY(filtered->selectedItems().isEmpty());
    QCOMPARE(dialog->textLabelWD->text(), Bed::stationCount(1));
    QVERIFY(dialog->pbSave->isEnabled());
    // Screenshots are taken only when asked for. The access page is shown first so the image shows
    // the active filter.
    if (screenshotsWanted()) {
        dialog->filterToolbox->setCurrentIndex(1);
        dialog->show();
        saveScreenshot(dialog, QStringLiteral("station-selection.png"));
    }

    // Pressing this button twice leaves stations 4 and 5 once each. IDs already displayed are not
    // added again.
    dialog->pushButton->click();
    dialog->pushButton->click();
    QCOMPARE(Cells::numericallySorted(Cells::column(displayed, 0)), QStringList({ "4", "5" }));
    QCOMPARE(dialog->textLabelWD->text(), Bed::stationCount(2));

    displayed->selectRow(0);
    QVERIFY(dialog->pbRemove->isEnabled());
    dialog->pbRemove->click();
    QCOMPARE(displayed->rowCount(), 1);
    // With the selected row removed, nothing is selected, so "Remove" turns off again. Save stays
    // on while a row remains.
    QVERIFY(!dialog->pbRemove->isEnabled());
    QVERIFY(dialog->pbSave->isEnabled());
    // This button empties the displayed list, and with no rows left the save button turns off.
    dialog->pushButton_2->click();
    QCOMPARE(displayed->rowCount(), 0);
    QVERIFY(!dialog->pbSave->isEnabled());
    QCOMPARE(dialog->textLabelWD->text(), Bed::stationCount(0));
}

void TestStationSelection::importedListFile()
{
    const QString path = m_Bed.filePath(QStringLiteral("import.txt"));
    // 1 and 5 the user may see (5 is shown already); 3 is not the user's; 999999 does not exist.
    Bed::writeFile(path, "1\r\n3\r\n5\r\n999999\r\n");
    ZSWStationData data;
    data.m_StationIDs = QStringList { "5" };
    auto dialog = open(data);
    // The recorder answers the next file prompt with this path.
    m_Prompts->fileAnswers.enqueue(path);
    dialog->pbImport->click();
    QCOMPARE(m_Prompts->texts(), QStringList({ "2 stations have been read from the selected file. \n1 stations have "
                                               "been added to the Stations to be Displayed list.\n" }));
    QCOMPARE(m_Prompts->messages.first().kind, XPromptHandler::MessageKind::Warning);
    QCOMPARE(Cells::numericallySorted(Cells::column(dialog->table_displayedStations, 0)), QStringList({ "1", "5" }));
    const int row = Cells::column(dialog->table_displayedStations, 0).indexOf("1");
    // The imported row gets its station name as well as its ID.
    QCOMPARE(dialog->table_displayedStations->item(row, 1)->text(), QStringLiteral("Sacramento River at Colusa"));
    QCOMPARE(dialog->textLabelWD->text(), Bed::stationCount(2));
    QVERIFY(dialog->pbSave->isEnabled());

    // Saved and read back: nothing new.
    const QString saved = m_Bed.filePath(QStringLiteral("roundtrip.txt"));
    m_Prompts->fileAnswers.enqueue(saved);
    // The list is saved to a file and that same file is imported again. Both IDs are read, none is
    // new, and the row count stays at 2.
    dialog->pbSave->click();
    m_Prompts->messages.clear();
    m_Prompts->fileAnswers.enqueue(saved);
    dialog->pbImport->click();
    QCOMPARE(m_Prompts->texts(), QStringList({ "2 stations have been read from the selected file. \n0 stations have "
                                               "been added to the Stations to be Displayed list.\n" }));
    QCOMPARE(dialog->table_displayedStations->rowCount(), 2);
}

void TestStationSelection::failedImports_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("messages");
    const QString failed = QStringLiteral("Could not import any surface stations from the selected file.\n");
    // With no answer queued, the file prompt yields no path, and only the general failure message
    // appears.
    QTest::newRow("no file chosen") << QByteArray() << QStringList { failed };
    // "abc" is not an ID and 3 is not the user's, so the file gives no usable ID. The first
    // message reports this and the general failure follows.
    QTest::newRow("no usable id")
        << QByteArray("abc\r\n3\r\n")
        << QStringList { "Could not import any stations from the selected file.\nThe selected file does not contain "
                         "any valid IDs.\n\n",
                         failed };
}

void TestStationSelection::failedImports()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, messages);
    ZSWStationData data;
    data.m_StationIDs = QStringList { "2" };
    auto dialog = open(data);
    // Only a non-empty content gets a file and a queued answer; the empty case stands for a
    // cancelled file prompt.
    if (!content.isEmpty()) {
        const QString path = m_Bed.filePath(QStringLiteral("unusable.txt"));
        Bed::writeFile(path, content);
        m_Prompts->fileAnswers.enqueue(path);
    }
    dialog->importClicked();
    QCOMPARE(m_Prompts->texts(), messages);
    // After a failed import the displayed list still holds only its original station.
    QCOMPARE(Cells::column(dialog->table_displayedStations, 0), QStringList { "2" });
}

void TestStationSelection::savedListFile()
{
    ZSWStationData data;
    // Holds a padded ID and an empty one. Sorting is turned off below, so the table keeps this
    // order and the file lines can be compared in order.
    data.m_StationIDs = QStringList { "5", " 12 ", "", "4" };
    auto dialog = std::make_unique<SWStations>(nullptr, Qt::WindowFlags());
    dialog->table_displayedStations->setSortingEnabled(false);
    dialog->m_pSWStationData = &data;
    dialog->initialize();
    const QString path = m_Bed.filePath(QStringLiteral("saved.txt"));
    // Writing over existing content shows that a save replaces the file instead of appending to
    // it.
    Bed::writeFile(path, "old content");
    m_Prompts->fileAnswers.enqueue(path);
    dialog->SaveClicked();
    QCOMPARE(m_Prompts->fileRequests.first().kind, XPromptHandler::FileKind::Save);
    QCOMPARE(m_Prompts->fileRequests.first().caption, QStringLiteral("Save Stations"));
    QVERIFY(m_Prompts->fileRequests.first().directory.isEmpty());
    QVERIFY(m_Prompts->fileRequests.first().filter.isEmpty());
    QVERIFY(m_Prompts->messages.isEmpty());
    // One id a line in table order, each simplified, blank ones left out.
    const QByteArray expected("5\r\n12\r\n4\r\n");
    QCOMPARE(Bed::readFile(path), expected);

    // A cancelled dialog writes nothing; a file that cannot be written keeps the old one.
    dialog->SaveClicked();
    QVERIFY(m_Prompts->messages.isEmpty());
    // A path inside a folder that does not exist cannot be opened. The save warns and leaves the
    // earlier file unchanged.
    m_Prompts->fileAnswers.enqueue(m_Bed.filePath(QStringLiteral("missing-folder/list.txt")));
    dialog->SaveClicked();
    QCOMPARE(m_Prompts->texts(), QStringList({ "Could not open the selected file for writing. Please check whether the "
                                               "file is write-protected or being used by other applications.\n\n" }));
    QCOMPARE(m_Prompts->messages.first().kind, XPromptHandler::MessageKind::Warning);
    QCOMPARE(Bed::readFile(path), expected);
}

void TestStationSelection::acceptWritesTheFiltersBack()
{
    ZSWStationData data;
    auto dialog = open(data);
    dialog->cbAutoApplyFilters->setChecked(false);
    dialog->cbStationGroup->setChecked(true);
    // The groups are selected in reverse order. They come back sorted as "Feather River", then
    // "Tributaries".
    dialog->lbStationGroup->findItems("Tributaries", Qt::MatchExactly).first()->setSelected(true);
    dialog->lbStationGroup->findItems("Feather River", Qt::MatchExactly).first()->setSelected(true);
    dialog->cbCounty->setChecked(true);
    dialog->lbCounty->findItems("Yolo, CA", Qt::MatchExactly).first()->setSelected(true);
    dialog->cbWaterQualityDataExist->setChecked(true);
    dialog->cbUseTimeConstrainWQ->setChecked(true);
    dialog->cbMatchStationName->setChecked(true);
    // The pattern is stored exactly as typed, spaces and quote included.
    dialog->leStationNamePattern->setText(QStringLiteral("  O'Neil* "));
    dialog->cbArea->setChecked(true);
    dialog->comboArea->setCurrentIndex(1);
    dialog->accept();

    const SWStationFiltrationOptions& o = data.m_FiltrationOptions;
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(o.m_AutoApply, 0);
    QCOMPARE(o.m_StationGroupActive, 1);
    QCOMPARE(o.m_StationGroups, QStringList({ "Feather River", "Tributaries" }));
    QCOMPARE(o.m_CountyActive, 1);
    QCOMPARE(o.m_Counties, QStringList { "Yolo, CA" });
    QCOMPARE(o.m_StationTypeActive, 0);
    // The type filter was never touched, so it is written back off, with an empty list.
    QCOMPARE(o.m_StationTypes, QStringList());
    QCOMPARE(o.m_WaterParameterDataActive, 1);
    QCOMPARE(o.m_WaterParameterCurrentPeriodOnly, 1);
    QCOMPARE(o.m_FlowDataActive, 0);
    QCOMPARE(o.m_StationNamePatternActive, 1);
    QCOMPARE(o.m_StationNamePattern, QStringLiteral("  O'Neil* "));
    QCOMPARE(o.m_AreaActive, 1);
    QCOMPARE(o.m_Area, QStringLiteral("Project Area"));
    QVERIFY(m_Service.app->m_Modified);

    // Closing the dialog stores its geometry, the splitter sizes and both table states under the
    // version-prefixed group, along with a table state version of 1.
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("4.1.12/SWStationsDialog"));
    for (const char* key : { "x", "y", "width", "height", "spv0", "spv1", "spv2", "table_filteredStations",
                             "table_displayedStations" })
        QVERIFY2(settings.contains(key), key);
    QCOMPARE(settings.value("TableStateVersion").toInt(), 1);
}

void TestStationSelection::rejectKeepsTheFilters()
{
    ZSWStationData data;
    // The collection has a county selected but its county filter is off, so opening selects Colusa
    // in the list without activating the filter.
    data.m_FiltrationOptions.m_Counties = QStringList { "Colusa, CA" };
    {
        auto dialog = open(data);
        QCOMPARE(dialog->lbCounty->selectedItems().size(), 1);
        dialog->cbAutoApplyFilters->setChecked(false);
        dialog->cbCounty->setChecked(true);
        dialog->lbCounty->clearSelection();
        dialog->resize(900, 500);
        // Rejecting leaves the filter flags, the county list and auto apply as they were before
        // the dialog opened.
        dialog->reject();
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
    }
    QCOMPARE(data.m_FiltrationOptions.m_CountyActive, 0);
    QCOMPARE(data.m_FiltrationOptions.m_Counties, QStringList { "Colusa, CA" });
    QCOMPARE(data.m_FiltrationOptions.m_AutoApply, 1);
    QVERIFY(m_Service.app->m_Modified);
    // The next opening takes the size saved; closing the window saves as well.
    auto again = open(data);
    QCOMPARE(again->size(), QSize(900, 500));
    again->resize(820, 610);
    again->close();
    auto third = open(data);
    QCOMPARE(third->size(), QSize(820, 610));
}

void TestStationSelection::chooserRunsTheDialog()
{
    ZSWStationData data;
    data.m_StationIDs = QStringList { "4", "1" };
    // A replaced chooser answers for the dialog.
    SWStations::setStationChooser([](ZSWStationData* collection, XSWStationItem* item, QStringList* ids) {
        *ids = collection->m_StationIDs;
        return item == nullptr;
    });
    QStringList chosen;
    QVERIFY(SWStations::chooseStations(&data, nullptr, &chosen));
    QCOMPARE(chosen, QStringList({ "4", "1" }));

    // The dialog itself: OK gives the displayed ids in row order, Cancel nothing.
    SWStations::setStationChooser({});
    chosen.clear();
    // Queued before chooseStations runs the dialog; the callback presses OK on it. The IDs come
    // back in row order, "4" then "1", not sorted.
    answerShown<SWStations>(this, [](SWStations* dialog) { dialog->pbOK->click(); });
    QVERIFY(SWStations::chooseStations(&data, nullptr, &chosen));
    QCOMPARE(chosen, QStringList({ "4", "1" }));
    // Cancel makes chooseStations return false and leaves the list empty.
    answerShown<SWStations>(this, [](SWStations* dialog) { dialog->pbCancel->click(); });
    chosen.clear();
    QVERIFY(!SWStations::chooseStations(&data, nullptr, &chosen));
    QVERIFY(chosen.isEmpty());
}

QTEST_MAIN(TestStationSelection)
#include "tst_stationselection.moc"
