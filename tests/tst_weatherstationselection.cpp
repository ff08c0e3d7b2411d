// The weather-station selection dialog through the local data service: its form, which filters
// send a query, the filters against the demo climate database, the saved-view area, paging up to
// the cap and a failed page, the delay of network changes, clearing, sorted tables, moving stations
// between the lists, the station-ID list files, and accept and cancel with their settings.
#include "support/PageProgressBar.h"
#include "support/PromptRecorder.h"
#include "support/SelectionTableText.h"
#include "support/SqliteFile.h"
#include "support/StationDialogBed.h"
#include "support/WeatherTestService.h"
#include "support/Screenshot.h"

#include "app/GAppData.h"
#include "framework/XDialogSettings.h"
#include "framework/XObjectItem.h"
#include "layers/weather/WeatherStationDialog.h"
#include "layers/weather/ZWeatherStation.h"
#include "service/ZTimePeriod.h"

#include <QSettings>
#include <QTest>

#include <memory>

namespace {

using Bed = StationDialogBed;
using Cells = SelectionTableText;

// One row of the Station table as climateStations reads it, with the fields in the order of its
// select columns.
struct ClimateStation
{
    QString id;
    QString name;
    double longitude = 0.0;
    double latitude = 0.0;
    // NetworkID, read as an integer. The paging stations added in initTestCase all have 9.
    int network = 0;
};

} // namespace

class TestWeatherStationSelection : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formAndNewCollection();
    void periodBoxesAloneSendNothing();
    void filtersMatchTheDatabase_data();
    void filtersMatchTheDatabase();
    void enterInAPatternQueriesAndKeepsTheDialog();
    void periodFilterWithoutCurrentPeriod();
    void lShapedViewLeavesOutItsCorner();
    void missingSavedViewReopensAsCurrentView();
    void pages_data();
    void pages();
    void failedSecondPageKeepsTheFirstPage();
    void networkChangesShareOneQuery();
    void clearFiltersEndsEmpty_data();
    void clearFiltersEndsEmpty();
    void sortedTablesKeepIdsWithTheirNames();
    void movingStationsBetweenTheLists();
    void stationListFiles();
    void acceptWritesTheFiltersBack();
    void cancelLeavesTheCollection();

private:
    // Passes the collection and the dialog's data-pointer member to the bed's open. The caller
    // owns the dialog that comes back.
    std::unique_ptr<WeatherStationDialog> open(ZWeatherStation& data);
    // The path of the service's Climate database file. The tests read it and write to it directly
    // through SqliteFile to build their expectations.
    QString climate() const { return m_Service.service.databaseFile(QStringLiteral("Climate")); }
    // The ids of the stations with climate values, read from the values themselves, in number order.
    QStringList measuredStations() const
    {
        return SqliteFile::rows(climate(), QStringLiteral("select distinct StationID from [Data] order by StationID"));
    }
    // The ids of the stations the query can list (names without the row separator) that pass.
    QStringList climateStations(const std::function<bool(const ClimateStation&)>& keep) const;
    // The name pattern as the only filter, queried on "Apply Filters" only.
    static void matchNamesOnRequest(ZWeatherStation& data, const QString& pattern);

    // This is declared before m_Bed because members are initialised in declaration order, and
    // m_Bed is built from m_Service.
    WeatherTestService m_Service;
    Bed m_Bed { m_Service };
    // Because it is a reference to the bed's unique_ptr, it always sees whichever recorder the bed
    // holds at that moment.
    std::unique_ptr<PromptRecorder>& m_Prompts = m_Bed.prompts;    // the test's own, from the bed
};

void TestWeatherStationSelection::initTestCase()
{
    // This is set before anything else because settingsGroup begins with the application version,
    // and formAndNewCollection and acceptWritesTheFiltersBack compare against "4.1.12/...".
    QCoreApplication::setApplicationVersion(QStringLiteral("4.1.12"));
    QString error;
    // The service has to run before the bed's setup and before the database file is written below.
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    // The bed's period setup, with ID 31 spanning 2021. The "in 2021" rows of
    // filtersMatchTheDatabase expect the demo stations 1 to 8 under it.
    m_Bed.setUp(31, QDate(2021, 1, 1), QDate(2021, 12, 31));
    // A second period, ID 32, covering 2010 to 2019. Tests pick it by setting m_TimePeriodID to
    // 32.
    auto* older = new ZTimePeriod;
    older->m_TimePeriodID = 32;
    older->m_StartDateTime = QDateTime(QDate(2010, 1, 1), QTime(0, 0));
    older->m_EndDateTime = QDateTime(QDate(2019, 12, 31), QTime(23, 59, 59));
    m_Service.app->m_DBTimePeriod.m_TimePeriods.append(older);

    // Stations of their own for paging, away from the demo stations and in no network of the
    // lookup: 1500 named "PageA-<id>" and 25000 "PageC-<id>".
    const QString insert = QStringLiteral(
        "INSERT INTO Station (StationID, NetworkID, StationName, longitude, latitude) WITH RECURSIVE n(i) AS "
        "(SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) SELECT i, 9, '%3-' || i, -120.5, 40.5 FROM n;");
    // Both inserts run in one transaction, giving IDs 500001 to 501500 and 600001 to 625000. Every
    // ID lies above 500000, so climateStations, which reads only IDs below 500000, never counts
    // them.
    QVERIFY(SqliteFile::exec(climate(), QStringLiteral("BEGIN;") + insert.arg(500001).arg(501500).arg("PageA")
                                            + insert.arg(600001).arg(625000).arg("PageC") + QStringLiteral("COMMIT;")));
}

void TestWeatherStationSelection::init()
{
    m_Bed.startTest();
}

void TestWeatherStationSelection::cleanup()
{
    m_Bed.endTest();
}

std::unique_ptr<WeatherStationDialog> TestWeatherStationSelection::open(ZWeatherStation& data)
{
    return Bed::open(data, &WeatherStationDialog::m_pWeatherStationData);
}

// Builds an expected list straight from the database, in StationID order. Missing cells become
// empty text or zero through value().
QStringList TestWeatherStationSelection::climateStations(const std::function<bool(const ClimateStation&)>& keep) const
{
    QStringList ids;
    const QStringList rows =
        SqliteFile::rows(climate(), QStringLiteral("select StationID, StationName, longitude, latitude, NetworkID from "
                                                   "Station where StationID < 500000 order by StationID"));
    for (const QString& row : rows) {
        // SqliteFile::rows gives each row as one text with its columns separated by tabs.
        const QStringList cells = row.split(QLatin1Char('\t'));
        const ClimateStation station { cells.value(0), cells.value(1), cells.value(2).toDouble(),
                                       cells.value(3).toDouble(), cells.value(4).toInt() };
        // Names holding "~~" are skipped to match the dialog, which does not list such stations
        // (see the "Red*" row of filtersMatchTheDatabase).
        if (!station.name.contains(QStringLiteral("~~")) && keep(station))
            ids << station.id;
    }
    return ids;
}

// Auto apply is turned off, so opening the dialog sends nothing. Index 6 is the name filter, the
// one paired with m_StationNamePattern throughout these tests.
void TestWeatherStationSelection::matchNamesOnRequest(ZWeatherStation& data, const QString& pattern)
{
    data.m_FiltrationOptions.m_AutoApply = 0;
    data.m_FiltrationOptions.m_Filter[6] = 1;
    data.m_FiltrationOptions.m_StationNamePattern = pattern;
}

void TestWeatherStationSelection::formAndNewCollection()
{
    {
        // This block checks the form's defaults on a dialog with no collection. The dialog is
        // destroyed before the second half opens one through the bed.
        WeatherStationDialog dialog(nullptr, Qt::WindowFlags());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Weather Stations"));
        QCOMPARE(dialog.font().family(), QStringLiteral("Segoe UI"));
        QCOMPARE(dialog.m_AreaDataNames, QStringList({ "Current View", "Project Area" }));
        QCOMPARE(dialog.comboArea->count(), 2);
        QStringList pages;
        for (int page = 0; page < dialog.filterToolbox->count(); ++page)
            pages << dialog.filterToolbox->itemText(page);
        QCOMPARE(pages, QStringList({ "Area", "Network", "Data Availability", "Matching ID/Name" }));
        QCOMPARE(dialog.filterToolbox->currentIndex(), 0);
        for (const QTableWidget* table : { dialog.table_filteredStations, dialog.table_displayedStations }) {
            QCOMPARE(table->columnCount(), 2);
            QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("Station ID"));
            QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Name"));
            QVERIFY(table->isSortingEnabled());
        }
        QCOMPARE(dialog.m_FilterTimer.interval(), 300);
        QVERIFY(dialog.m_FilterTimer.isSingleShot());
        QCOMPARE(dialog.size(), QSize(800, 600));
        QCOMPARE(dialog.splitter->sizes().size(), 3);
        // The group is the application version from initTestCase followed by the dialog's own
        // name.
        QCOMPARE(WeatherStationDialog::settingsGroup(), QStringLiteral("4.1.12/WeatherStationDialogDialog"));
    }
    // A new collection: auto apply on, every filter off, the area "Current View", the networks of
    // the climate database sorted by name, no station displayed.
    ZWeatherStation data;
    auto dialog = open(data);
    Bed::verifyNewCollectionFilters(*dialog);
    QStringList networks;
    for (int i = 0; i < dialog->lbNetwork->count(); ++i)
        networks << dialog->lbNetwork->item(i)->text();
    // The expected order is the database's network names, sorted here independently of the list
    // widget.
    QStringList sorted = data.m_NetworkList.m_Names;
    sorted.sort();
    QCOMPARE(networks, sorted);
    QCOMPARE(networks.size(), 7);
    // With no station displayed, Add, Remove and Save all start disabled.
    QVERIFY(!dialog->pbAdd->isEnabled() && !dialog->pbRemove->isEnabled() && !dialog->pbSave->isEnabled());
    QCOMPARE(dialog->textLabelWD->text(), Bed::stationCount(0));
}

// Indices 3 and 4 are only the period limits of the precipitation and snow-depth tests. With
// neither test switched on they add nothing, so Apply Filters sends no text at all.
void TestWeatherStationSelection::periodBoxesAloneSendNothing()
{
    ZWeatherStation data;
    data.m_FiltrationOptions.m_Filter[3] = 1;
    data.m_FiltrationOptions.m_Filter[4] = 1;
    // The service counts every text it receives across tests, so only the difference from this
    // baseline matters.
    const int before = m_Service.service.receivedTextCount();
    auto dialog = open(data);
    dialog->pbApplyFilters->click();
    QCOMPARE(m_Service.service.receivedTextCount(), before);
    QCOMPARE(dialog->textLabelFW->text(), Bed::stationCount(0));
    QCOMPARE(dialog->table_filteredStations->rowCount(), 0);
    QVERIFY(m_Prompts->messages.isEmpty());
}

// The filter column is a list of words separated by spaces, and the test body maps each word to
// filter switches. "period" turns on both limits, and "older" selects period 32.
void TestWeatherStationSelection::filtersMatchTheDatabase_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("stations");

    QStringList demo;
    for (int id = 1; id <= 8; ++id)
        demo << QString::number(id);
    // The climate values of the demo run from 2020 to 2024 at stations 1 to 8; about half of the
    // other stations have values of 2024, of data types 1 to 3.
    const QStringList measured = measuredStations();
    QTest::newRow("precipitation at any time") << "precipitation" << "" << measured;
    QTest::newRow("precipitation in 2021") << "precipitation period" << "" << demo;
    // No station has values from 2010 to 2019, so the period limit leaves the list empty.
    QTest::newRow("precipitation in 2010 to 2019") << "precipitation period older" << "" << QStringList();
    QTest::newRow("snow depth in 2021") << "snow period" << "" << demo;
    // Period 32 is selected, but the limit is off, so the presence test alone applies and every
    // measured station passes.
    QTest::newRow("snow depth at any time, the period not asked") << "snow older" << "" << measured;
    // "32*" matches 32, 320 and 321, while "7" has no wildcard and matches only station 7 itself.
    QTest::newRow("id pattern") << "id" << "32*, 7" << QStringList { "7", "32", "320", "321" };
    // The quote is doubled, so "1'" stays a literal, and none of the terms "1'", "or" and "1=1" is
    // a station ID.
    QTest::newRow("id pattern holding a quote") << "id" << "1' or 1=1" << QStringList();
    // 321 is the station named O'Hare, which is also checked in sortedTablesKeepIdsWithTheirNames
    // and stationListFiles.
    QTest::newRow("name pattern holding a quote") << "name" << "O'Hare" << QStringList { "321" };
    QTest::newRow("a name holding the row separator is not listed") << "name" << "Red*" << QStringList();
    // The name words are alternatives, while the network condition narrows them. Only 1 and 3
    // remain.
    QTest::newRow("network and name") << "network name" << "Davis Woodland Colusa" << QStringList { "1", "3" };
}

void TestWeatherStationSelection::filtersMatchTheDatabase()
{
    QFETCH(QString, filter);
    QFETCH(QString, pattern);
    QFETCH(QStringList, stations);
    // Each word in the filter column turns on the matching switch below. The bools become the 0 or
    // 1 held in m_Filter.
    const QStringList parts = filter.split(' ');
    ZWeatherStation data;
    WeatherStationFiltrationOptions& o = data.m_FiltrationOptions;
    o.m_Filter[0] = parts.contains("network");
    // The network and both patterns are always set, but they only count where their switch is on.
    o.m_Networks = QStringList { "Cooperative Observer Network" };
    o.m_Filter[1] = parts.contains("precipitation");
    o.m_Filter[2] = parts.contains("snow");
    o.m_Filter[3] = o.m_Filter[4] = parts.contains("period");
    o.m_Filter[5] = parts.contains("id");
    o.m_StationIDPattern = pattern;
    o.m_Filter[6] = parts.contains("name");
    o.m_StationNamePattern = pattern;
    // 32 is the older period added in initTestCase. Without "older", the current period stays as
    // the bed set it.
    if (parts.contains("older"))
        m_Service.app->m_TimePeriodID = 32;

    auto dialog = open(data);
    // Any prompt means the query failed, and the prompt texts are joined into the failure message.
    QVERIFY2(m_Prompts->messages.isEmpty(), qPrintable(m_Prompts->texts().join(" | ")));
    // The table is sortable, so its row order can vary. Numeric sorting makes the comparison
    // independent of it.
    QCOMPARE(Cells::numericallySorted(Cells::column(dialog->table_filteredStations, 0)), stations);
    QCOMPARE(dialog->textLabelFW->text(), Bed::stationCount(stations.size()));
    // Every row holds the name of its own station.
    for (int row = 0; row < dialog->table_filteredStations->rowCount(); ++row) {
        const QString id = dialog->table_filteredStations->item(row, 0)->text();
        QCOMPARE(dialog->table_filteredStations->item(row, 1)->text(),
                 SqliteFile::rows(climate(), "select StationName from Station where StationID = " + id).value(0));
    }
}

void TestWeatherStationSelection::enterInAPatternQueriesAndKeepsTheDialog()
{
    ZWeatherStation data;
    data.m_FiltrationOptions.m_Filter[6] = 1;
    auto dialog = open(data);
    dialog->show();
    // The window has to be exposed for the key clicks to reach the focused line edit.
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // The empty pattern matches nothing.
    QCOMPARE(dialog->table_filteredStations->rowCount(), 0);
    dialog->leStationNamePattern->setFocus();
    QTest::keyClicks(dialog->leStationNamePattern, QStringLiteral("O'Hare"));
    // Return runs the query from the pattern field but does not accept the dialog: it stays
    // visible, and result() remains 0.
    QTest::keyClick(dialog->leStationNamePattern, Qt::Key_Return);
    QCOMPARE(Cells::column(dialog->table_filteredStations, 0), QStringList { "321" });
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->result(), 0);
}

// Precipitation with its period limit, but no current period (ID 0). The opening query stops
// before any text is sent and shows one critical message.
void TestWeatherStationSelection::periodFilterWithoutCurrentPeriod()
{
    ZWeatherStation data;
    data.m_FiltrationOptions.m_Filter[1] = 1;
    data.m_FiltrationOptions.m_Filter[3] = 1;
    m_Service.app->m_TimePeriodID = 0;
    const int before = m_Service.service.receivedTextCount();
    auto dialog = open(data);
    QCOMPARE(m_Prompts->texts(), QStringList { "Failed to determine the extent of the current time period." });
    QCOMPARE(m_Prompts->messages.first().kind, XPromptHandler::MessageKind::Critical);
    QCOMPARE(m_Service.service.receivedTextCount(), before);
    QCOMPARE(dialog->table_filteredStations->rowCount(), 0);

    // Without the period limit the presence test needs no period.
    dialog->cbUseTimeConstrainPrecip->setChecked(false);
    QCOMPARE(dialog->table_filteredStations->rowCount(), measuredStations().size());
    QCOMPARE(dialog->textLabelFW->text(), Bed::stationCount(measuredStations().size()));
    QCOMPARE(m_Prompts->messages.size(), 1);

    // The limit again: the list ends empty and its count says so.
    dialog->cbUseTimeConstrainPrecip->setChecked(true);
    QCOMPARE(m_Prompts->messages.size(), 2);
    QCOMPARE(dialog->table_filteredStations->rowCount(), 0);
    QCOMPARE(dialog->textLabelFW->text(), Bed::stationCount(0));
}

void TestWeatherStationSelection::lShapedViewLeavesOutItsCorner()
{
    // A view whose rectangle spans the demo stations, shaped like an L: the north-east quarter is cut
    // out of it. Mercator keeps longitudes and latitudes apart, so the L's edges are degree lines.
    const double west = -122.25, east = -121.35, south = 38.45, north = 39.65, midLon = -121.8, midLat = 39.05;
    // The six corners run anticlockwise from the south-west, with the notch at (midLon, midLat).
    // The rectangle is the view's bounding box.
    XObjectItem* item = m_Bed.addSavedView(QStringLiteral("{ell}"), QStringLiteral("Valley without its north-east"),
        { west, south }, { east, north },
        { { west, south }, { east, south }, { east, midLat }, { midLon, midLat }, { midLon, north }, { west, north } });

    auto inRectangle = [=](const ClimateStation& s) {
        return s.longitude > west && s.longitude < east && s.latitude > south && s.latitude < north;
    };
    auto inCorner = [=](const ClimateStation& s) { return s.longitude > midLon && s.latitude > midLat; };
    // Both lists use strict bounds, like the lambdas. More than ten stations on each side make
    // sure a plain rectangle query would fail the comparison.
    const QStringList corner = climateStations([&](const ClimateStation& s) { return inRectangle(s) && inCorner(s); });
    const QStringList expected =
        climateStations([&](const ClimateStation& s) { return inRectangle(s) && !inCorner(s); });
    QVERIFY(corner.size() > 10 && expected.size() > 10);

    ZWeatherStation data;
    // The saved view's ID is stored as the area. Opening shows its name in the combo and adds the
    // ID to m_AreaDataNames after the two built-in areas.
    data.m_FiltrationOptions.m_AreaActive = 1;
    data.m_FiltrationOptions.m_Area = QStringLiteral("{ell}");
    auto dialog = open(data);
    QCOMPARE(dialog->comboArea->currentText(), QStringLiteral("Valley without its north-east"));
    QCOMPARE(dialog->m_AreaDataNames, QStringList({ "Current View", "Project Area", "{ell}" }));
    QCOMPARE(Cells::numericallySorted(Cells::column(dialog->table_filteredStations, 0)), expected);
    QCOMPARE(dialog->textLabelFW->text(), Bed::stationCount(expected.size()));
    delete item;
}

void TestWeatherStationSelection::missingSavedViewReopensAsCurrentView()
{
    ZWeatherStation data;
    // An area ID that matches no saved view.
    data.m_FiltrationOptions.m_Area = QStringLiteral("{gone}");
    auto dialog = open(data);
    QCOMPARE(dialog->comboArea->currentIndex(), 0);
    QCOMPARE(dialog->comboArea->currentText(), QStringLiteral("Current View"));
    // Accepting writes back the fallback name, "Current View", not the missing ID.
    dialog->accept();
    QCOMPARE(data.m_FiltrationOptions.m_Area, QStringLiteral("Current View"));
}

// Pages hold 1000 rows. 1500 stations take two pages of 1000 and 500. 25000 stations stop after
// twenty pages at the 20000 cap and show a warning.
void TestWeatherStationSelection::pages_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("progress");
    QTest::addColumn<QStringList>("rowCounts");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("1500: two pages, the second of 500 rows")
        << "PageA-*" << 1500 << QStringList { "progress 0/2", "shown", "value 1", "value 2", "hidden" }
        << QStringList { "SELECT 1000", "SELECT 500" } << QStringList();
    // The progress bar is first given the page count, 0 of 20, then shown, and its value advances
    // by one page at a time.
    QStringList twenty { "progress 0/20", "shown" };
    QStringList twentyPages;
    for (int page = 1; page <= 20; ++page) {
        twenty << QStringLiteral("value %1").arg(page);
        twentyPages << QStringLiteral("SELECT 1000");
    }
    QTest::newRow("25000: twenty pages up to the cap, then the warning")
        << "PageC-*" << 20000 << (twenty << "hidden") << twentyPages
        << QStringList { "The query resulted in more than 20000 stations. Only the top 20000 stations are displayed "
                         "in the Filtered Stations list." };
}

void TestWeatherStationSelection::pages()
{
    QFETCH(QString, pattern);
    QFETCH(int, rows);
    QFETCH(QStringList, progress);
    QFETCH(QStringList, rowCounts);
    QFETCH(QStringList, messages);
    PageProgressBar bar;
    // The dialog reports its pages through the application's progress bar, so the recorder is
    // installed here before opening.
    m_Service.app->m_ProgressBar = &bar;
    ZWeatherStation data;
    matchNamesOnRequest(data, pattern);
    auto dialog = open(data);
    // The baselines are taken after opening. Auto apply is off, so only applyFiltersClicked is
    // counted.
    const int before = m_Service.service.receivedTextCount();
    // Pages are told apart by the row-count text the service received. The earlier totals are
    // subtracted because the service keeps them across tests.
    const int thousands = m_Service.service.operationsReceiving("SELECT 1000").size();
    const int fiveHundreds = m_Service.service.operationsReceiving("SELECT 500").size();
    dialog->applyFiltersClicked();

    // One count, then each page with its statement and its row count.
    QCOMPARE(m_Service.service.receivedTextCount() - before, 1 + 2 * rowCounts.size());
    QCOMPARE(m_Service.service.operationsReceiving("SELECT 1000").size() - thousands,
             int(rowCounts.count("SELECT 1000")));
    QCOMPARE(m_Service.service.operationsReceiving("SELECT 500").size() - fiveHundreds,
             int(rowCounts.count("SELECT 500")));
    QCOMPARE(bar.events, progress);
    QCOMPARE(m_Prompts->texts(), messages);
    QTableWidget* table = dialog->table_filteredStations;
    QCOMPARE(table->rowCount(), rows);
    QCOMPARE(dialog->textLabelFW->text(), Bed::stationCount(rows));
    QVERIFY(table->isSortingEnabled());
    // The loading flag must be cleared after paging, on the capped case as well.
    QVERIFY(!m_Service.app->m_Loading);
    const QStringList ids = Cells::numericallySorted(Cells::column(table, 0));
    QCOMPARE(ids.size(), rows);
    // The lowest ids, each next to its own name.
    QCOMPARE(ids.first().toInt() + rows - 1, ids.last().toInt());
    for (int row = 0; row < table->rowCount(); ++row)
        QCOMPARE(table->item(row, 1)->text(), pattern.left(6) + table->item(row, 0)->text());
}

void TestWeatherStationSelection::failedSecondPageKeepsTheFirstPage()
{
    PageProgressBar bar;
    m_Service.app->m_ProgressBar = &bar;
    ZWeatherStation data;
    matchNamesOnRequest(data, QStringLiteral("Davis"));
    auto dialog = open(data);
    // A first query that finds one station, so there is an earlier list for the failed run to
    // replace or keep.
    dialog->applyFiltersClicked();
    QCOMPARE(dialog->textLabelFW->text(), Bed::stationCount(1));

    dialog->leStationNamePattern->setText(QStringLiteral("PageA-*"));
    // The bed arranges for the next query's second page to fail, with the progress recorder
    // attached.
    m_Bed.failSecondPage(bar);
    dialog->applyFiltersClicked();
    // 1000 rows and the highest ID "501000" (500001 + 999) are the first page alone.
    m_Bed.verifyFailedSecondPage(dialog->table_filteredStations, dialog->textLabelFW, bar, 1000,
        QStringLiteral("501000"));
}

void TestWeatherStationSelection::networkChangesShareOneQuery()
{
    ZWeatherStation data;
    data.m_FiltrationOptions.m_Filter[0] = 1;
    auto dialog = open(data);
    // No network chosen: an IN list of one empty text, no station.
    QCOMPARE(dialog->textLabelFW->text(), Bed::stationCount(0));
    const int before = m_Service.service.receivedTextCount();
    QElapsedTimer clock;
    clock.start();
    // Each selection restarts the single-shot 300 ms timer, so five quick changes lead to a single
    // query.
    const QStringList networks { "Cooperative Observer Network", "Irrigation Weather Network", "Snow Survey Network",
                                 "Airport Weather Stations", "Agricultural Research Network" };
    for (const QString& network : networks)
        dialog->lbNetwork->findItems(network, Qt::MatchExactly).first()->setSelected(true);
    // If the loop took longer than the interval, the timer could fire between selections and the
    // text counts below would not hold.
    QVERIFY(clock.elapsed() < 300);
    QVERIFY(dialog->m_FilterTimer.isActive());
    QCOMPARE(m_Service.service.receivedTextCount(), before);
    QTRY_VERIFY(!dialog->m_FilterTimer.isActive());
    // One count and one page.
    QCOMPARE(m_Service.service.receivedTextCount() - before, 3);
    const QStringList expected =
        climateStations([](const ClimateStation& s) { return s.network >= 1 && s.network <= 5; });
    QCOMPARE(Cells::numericallySorted(Cells::column(dialog->table_filteredStations, 0)), expected);

    // With the network filter off a change starts no query.
    dialog->cbAutoApplyFilters->setChecked(false);
    dialog->cbNetwork->setChecked(false);
    dialog->cbAutoApplyFilters->setChecked(true);
    dialog->lbNetwork->clearSelection();
    // The network filter is off, so clearing the selection must not start the timer even with auto
    // apply on.
    QVERIFY(!dialog->m_FilterTimer.isActive());
}

void TestWeatherStationSelection::clearFiltersEndsEmpty_data()
{
    QTest::addColumn<bool>("autoApply");
    // Clearing must empty the list whether or not auto apply would re-query.
    QTest::newRow("auto apply on") << true;
    QTest::newRow("auto apply off") << false;
}

void TestWeatherStationSelection::clearFiltersEndsEmpty()
{
    QFETCH(bool, autoApply);
    ZWeatherStation data;
    WeatherStationFiltrationOptions& o = data.m_FiltrationOptions;
    o.m_AutoApply = 1;
    o.m_Filter[0] = 1;
    o.m_Networks = QStringList { "Cooperative Observer Network" };
    o.m_Filter[1] = 1;
    o.m_Filter[3] = 1;
    o.m_Filter[6] = 1;
    o.m_StationNamePattern = QStringLiteral("Davis Woodland");
    auto dialog = open(data);
    // The opening query combines network, precipitation in the period and the name words, and only
    // station 1 passes all of them.
    QCOMPARE(Cells::numericallySorted(Cells::column(dialog->table_filteredStations, 0)), QStringList { "1" });
    dialog->cbAutoApplyFilters->setChecked(autoApply);

    dialog->pbClearFilters->click();
    QCOMPARE(dialog->table_filteredStations->rowCount(), 0);
    QCOMPARE(dialog->textLabelFW->text(), Bed::stationCount(0));
    QVERIFY(dialog->lbNetwork->selectedItems().isEmpty());
    // Every checkbox but auto apply ends unticked; the failing box is named through its
    // objectName.
    for (const QCheckBox* box : dialog->findChildren<QCheckBox*>()) {
        if (box != dialog->cbAutoApplyFilters)
            QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
    }
    QCOMPARE(dialog->comboArea->currentIndex(), 0);
    // Clearing leaves the pattern text as it was, only its switch is turned off. Auto apply also
    // keeps its state.
    QCOMPARE(dialog->leStationNamePattern->text(), QStringLiteral("Davis Woodland"));
    QCOMPARE(dialog->cbAutoApplyFilters->isChecked(), autoApply);
    QVERIFY(m_Prompts->messages.isEmpty());
}

void TestWeatherStationSelection::sortedTablesKeepIdsWithTheirNames()
{
    ZWeatherStation data;
    // 5, 12 and 321 are displayed before the dialog opens. Auto apply is off, so no query runs
    // until applyFiltersClicked.
    QVERIFY(WeatherTestService::loadShown(data, { "5", "12", "321" }));
    data.m_FiltrationOptions.m_AutoApply = 0;
    data.m_FiltrationOptions.m_Filter[5] = 1;
    data.m_FiltrationOptions.m_StationIDPattern = QStringLiteral("1*");
    WeatherStationDialog dialog(nullptr, Qt::WindowFlags());
    // Both tables are sorted by name before initialize fills them, the displayed one descending,
    // so rows are filled into tables that are already sorted.
    dialog.table_filteredStations->sortItems(1, Qt::AscendingOrder);
    dialog.table_displayedStations->sortItems(1, Qt::DescendingOrder);
    dialog.m_pWeatherStationData = &data;
    dialog.initialize();

    auto verifyPairs = [this](const QTableWidget* table) {
        for (int row = 0; row < table->rowCount(); ++row) {
            const QString id = table->item(row, 0)->text();
            QCOMPARE(table->item(row, 1)->text(),
                     SqliteFile::rows(climate(), "select StationName from Station where StationID = " + id).value(0));
        }
    };
    QCOMPARE(dialog.table_displayedStations->rowCount(), 3);
    // In descending name order, O'Hare comes first among the three displayed stations.
    QCOMPARE(dialog.table_displayedStations->item(0, 1)->text(), QStringLiteral("O'Hare"));
    verifyPairs(dialog.table_displayedStations);
    dialog.applyFiltersClicked();
    QVERIFY(dialog.table_filteredStations->rowCount() > 100);
    verifyPairs(dialog.table_filteredStations);
    dialog.table_filteredStations->selectRow(0);
    dialog.table_filteredStations->selectRow(3);
    // Two rows are added, then Add All. The total is the filtered count plus 2 because 12 is
    // filtered and was already shown, while 5 and 321 are not filtered. Nothing is added twice.
    dialog.addClicked();
    dialog.addAllClicked();
    QCOMPARE(dialog.table_displayedStations->rowCount(), dialog.table_filteredStations->rowCount() + 2);
    verifyPairs(dialog.table_displayedStations);
    QVERIFY(dialog.table_displayedStations->isSortingEnabled());
}

void TestWeatherStationSelection::movingStationsBetweenTheLists()
{
    ZWeatherStation data;
    data.m_FiltrationOptions.m_Filter[0] = 1;
    data.m_FiltrationOptions.m_Networks = QStringList { "Cooperative Observer Network" };
    data.m_FiltrationOptions.m_Filter[6] = 1;
    // Four names in the Cooperative Observer Network give the four filtered rows.
    data.m_FiltrationOptions.m_StationNamePattern = QStringLiteral("Davis Colusa Marysville Orland");
    auto dialog = open(data);
    QTableWidget* filtered = dialog->table_filteredStations;
    QTableWidget* displayed = dialog->table_displayedStations;
    QCOMPARE(filtered->rowCount(), 4);
    // Pages with an active filter carry the check icon.
    QCOMPARE(Bed::pageMarks(dialog->filterToolbox), QList<bool>({ false, true, false, true }));

    QVERIFY(!dialog->pbAdd->isEnabled());
    filtered->selectRow(1);
    QVERIFY(dialog->pbAdd->isEnabled());
    const QString picked = filtered->item(1, 0)->text();
    dialog->pbAdd->click();
    // Row 1 is still the same station, and adding it a second time leaves only one row.
    filtered->selectRow(1);
    dialog->pbAdd->click();
    QCOMPARE(Cells::column(displayed, 0), QStringList { picked });
    QVERIFY(filtered->selectedItems().isEmpty());
    QCOMPARE(dialog->textLabelWD->text(), Bed::stationCount(1));
    QVERIFY(dialog->pbSave->isEnabled());
    if (screenshotsWanted()) {
        dialog->filterToolbox->setCurrentIndex(1);
        dialog->show();
        saveScreenshot(dialog, QStringLiteral("weather-station-selection.png"));
    }

    // "Add All" after "Add" adds only the stations not yet displayed.
    dialog->pushButton->click();
    QCOMPARE(displayed->rowCount(), 4);
    QCOMPARE(Cells::numericallySorted(Cells::column(displayed, 0)), QStringList({ "1", "3", "5", "7" }));
    QCOMPARE(dialog->textLabelWD->text(), Bed::stationCount(4));

    displayed->selectRow(0);
    QVERIFY(dialog->pbRemove->isEnabled());
    dialog->pbRemove->click();
    QCOMPARE(displayed->rowCount(), 3);
    QVERIFY(!dialog->pbRemove->isEnabled());
    QVERIFY(dialog->pbSave->isEnabled());
    // pushButton_2 empties the displayed list, which turns Save and Remove off.
    dialog->pushButton_2->click();
    QCOMPARE(displayed->rowCount(), 0);
    QVERIFY(!dialog->pbSave->isEnabled() && !dialog->pbRemove->isEnabled());
    QCOMPARE(dialog->textLabelWD->text(), Bed::stationCount(0));
}

void TestWeatherStationSelection::stationListFiles()
{
    const QString path = m_Bed.filePath(QStringLiteral("import.txt"));
    // 5 is displayed already; 99 the climate database does not know.
    Bed::writeFile(path, "1\r\n5\r\n99\r\n321\r\n");
    ZWeatherStation data;
    QVERIFY(WeatherTestService::loadShown(data, { "5" }));
    auto dialog = open(data);
    m_Prompts->fileAnswers.enqueue(path);
    dialog->pbImport->click();
    QCOMPARE(m_Prompts->texts(), QStringList({ "3 stations have been read from the selected file. \n2 stations have "
                                               "been added to the Stations to be Displayed list.\n" }));
    QCOMPARE(m_Prompts->messages.first().kind, XPromptHandler::MessageKind::Warning);
    QCOMPARE(Cells::numericallySorted(Cells::column(dialog->table_displayedStations, 0)),
             QStringList({ "1", "5", "321" }));
    const int row = Cells::column(dialog->table_displayedStations, 0).indexOf("321");
    QCOMPARE(dialog->table_displayedStations->item(row, 1)->text(), QStringLiteral("O'Hare"));
    QCOMPARE(dialog->textLabelWD->text(), Bed::stationCount(3));
    QVERIFY(dialog->pbSave->isEnabled());

    // Saved in table order, one id a line with CR LF, and read back: nothing new.
    dialog->table_displayedStations->setSortingEnabled(false);
    const QString saved = m_Bed.filePath(QStringLiteral("roundtrip.txt"));
    // Content is written beforehand so the comparison shows that saving replaces the file instead
    // of appending to it.
    Bed::writeFile(saved, "old content");
    m_Prompts->fileAnswers.enqueue(saved);
    dialog->pbSave->click();
    QCOMPARE(m_Prompts->fileRequests.last().caption, QStringLiteral("Save Stations"));
    QVERIFY(m_Prompts->fileRequests.last().directory.isEmpty() && m_Prompts->fileRequests.last().filter.isEmpty());
    QCOMPARE(Bed::readFile(saved), (Cells::column(dialog->table_displayedStations, 0).join("\r\n") + "\r\n").toUtf8());
    m_Prompts->messages.clear();
    m_Prompts->fileAnswers.enqueue(saved);
    // Reading back the three saved IDs adds none, since all of them are already displayed.
    dialog->pbImport->click();
    QCOMPARE(m_Prompts->texts(), QStringList({ "3 stations have been read from the selected file. \n0 stations have "
                                               "been added to the Stations to be Displayed list.\n" }));
    QCOMPARE(dialog->table_displayedStations->rowCount(), 3);
    QVERIFY(dialog->pbSave->isEnabled());

    // A blank id is not written; a file that cannot be written keeps nothing half-done.
    dialog->table_displayedStations->item(1, 0)->setText(QStringLiteral("  "));
    m_Prompts->fileAnswers.enqueue(saved);
    dialog->SaveClicked();
    // Three rows, one of them blank, leave two lines ending in CR LF.
    QCOMPARE(Bed::readFile(saved).count("\r\n"), 2);
    m_Prompts->messages.clear();
    // A folder that does not exist, so the file cannot be opened for writing.
    m_Prompts->fileAnswers.enqueue(m_Bed.filePath(QStringLiteral("missing-folder/list.txt")));
    dialog->SaveClicked();
    QCOMPARE(m_Prompts->texts(), QStringList({ "Could not open the selected file for writing. Please check whether the "
                                               "file is write-protected or being used by other applications.\n\n" }));

    // A file without a usable id: the import's own message, nothing added.
    Bed::writeFile(path, "abc\r\n99\r\n");
    m_Prompts->messages.clear();
    m_Prompts->fileAnswers.enqueue(path);
    dialog->pbImport->click();
    QCOMPARE(m_Prompts->messages.size(), 1);
    QVERIFY(m_Prompts->texts().first().startsWith(QStringLiteral("Could not import any stations")));
    QCOMPARE(dialog->table_displayedStations->rowCount(), 3);
}

void TestWeatherStationSelection::acceptWritesTheFiltersBack()
{
    ZWeatherStation data;
    data.m_FiltrationOptions.m_Networks = QStringList { "Snow Survey Network" };
    auto dialog = open(data);
    // Auto apply is off so the changes below start no query. The accepted options store it as 0.
    dialog->cbAutoApplyFilters->setChecked(false);
    dialog->cbNetwork->setChecked(true);
    dialog->lbNetwork->clearSelection();
    dialog->lbNetwork->findItems("Volunteer Rain Gauges", Qt::MatchExactly).first()->setSelected(true);
    dialog->lbNetwork->findItems("Airport Weather Stations", Qt::MatchExactly).first()->setSelected(true);
    dialog->cbSnowDepthDataExist->setChecked(true);
    dialog->cbUseTimeConstrainSnowDepth->setChecked(true);
    dialog->cbMatchStationName->setChecked(true);
    // The pattern is stored with its spaces, exactly as typed.
    dialog->leStationNamePattern->setText(QStringLiteral("  O'Hare* "));
    dialog->leStationIDPattern->setText(QStringLiteral("12*"));
    dialog->cbArea->setChecked(true);
    dialog->comboArea->setCurrentIndex(1);
    dialog->pbOK->click();

    const WeatherStationFiltrationOptions& o = data.m_FiltrationOptions;
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(o.m_AutoApply, 0);
    QCOMPARE(o.m_AreaActive, 1);
    QCOMPARE(o.m_Area, QStringLiteral("Project Area"));
    const QList<int> filters(std::begin(o.m_Filter), std::end(o.m_Filter));
    // Indices in order: network, precipitation, snow, precipitation period, snow period, ID, name.
    // The ID pattern is stored even though its switch stays off.
    QCOMPARE(filters, QList<int>({ 1, 0, 1, 0, 1, 0, 1 }));
    // The names are stored in list order, which is alphabetical, not in the order they were
    // clicked.
    QCOMPARE(o.m_Networks, QStringList({ "Airport Weather Stations", "Volunteer Rain Gauges" }));
    QCOMPARE(o.m_StationNamePattern, QStringLiteral("  O'Hare* "));
    QCOMPARE(o.m_StationIDPattern, QStringLiteral("12*"));
    QVERIFY(m_Service.app->m_Modified);

    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("4.1.12/WeatherStationDialogDialog"));
    // The position, the size and the three splitter sizes are written when the dialog is accepted.
    for (const char* key : { "x", "y", "width", "height", "spv0", "spv1", "spv2" })
        QVERIFY2(settings.contains(key), key);

    // The next opening shows the filters as they were accepted.
    auto again = open(data);
    QVERIFY(again->cbNetwork->isChecked() && again->cbSnowDepthDataExist->isChecked());
    QVERIFY(!again->cbPrecipitationDataExist->isChecked() && !again->cbMatchStationID->isChecked());
    QCOMPARE(again->lbNetwork->selectedItems().size(), 2);
    QCOMPARE(again->comboArea->currentIndex(), 1);
}

void TestWeatherStationSelection::cancelLeavesTheCollection()
{
    ZWeatherStation data;
    QVERIFY(WeatherTestService::loadShown(data, { "2", "4" }));
    data.m_FiltrationOptions.m_Networks = QStringList { "Snow Survey Network" };
    data.m_FiltrationOptions.m_StationIDPattern = QStringLiteral("4*");
    {
        // The stored network is selected on opening, so later changes can be checked for being
        // undone.
        auto dialog = open(data);
        QCOMPARE(dialog->lbNetwork->selectedItems().size(), 1);
        dialog->cbAutoApplyFilters->setChecked(false);
        dialog->cbNetwork->setChecked(true);
        dialog->lbNetwork->clearSelection();
        dialog->leStationIDPattern->setText(QStringLiteral("9*"));
        // The changes include emptying the displayed stations and resizing, then Cancel.
        dialog->pushButton_2->click();
        dialog->resize(900, 500);
        dialog->pbCancel->click();
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
    }
    // None of the changes reach the options or the station set. Only the window size is kept.
    QCOMPARE(data.m_FiltrationOptions.m_Filter[0], 0);
    QCOMPARE(data.m_FiltrationOptions.m_Networks, QStringList { "Snow Survey Network" });
    QCOMPARE(data.m_FiltrationOptions.m_StationIDPattern, QStringLiteral("4*"));
    QCOMPARE(data.m_FiltrationOptions.m_AutoApply, 1);
    QCOMPARE(data.m_Stations.keys(), QStringList({ "2", "4" }));
    QVERIFY(m_Service.app->m_Modified);
    // The next opening takes the size saved; closing the window saves as well.
    auto again = open(data);
    QCOMPARE(again->size(), QSize(900, 500));
    QCOMPARE(again->table_displayedStations->rowCount(), 2);
    // This size comes from closing the window, not from Cancel or OK.
    again->resize(820, 610);
    again->close();
    auto third = open(data);
    QCOMPARE(third->size(), QSize(820, 610));
}

QTEST_MAIN(TestWeatherStationSelection)
#include "tst_weatherstationselection.moc"
