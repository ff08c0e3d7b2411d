// The weather-station collection's data: stations loaded and merged by key, site selection and
// counts, the climate series cache and its download with the progress widget, the attribute table
// of the displayed stations, the tab-separated station file and the station-ID list import.
#include "support/PromptRecorder.h"
#include "support/ReadOnlyFile.h"
#include "support/WeatherTestService.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XProgressBar.h"
#include "app/XUtility.h"
#include "framework/AttributeTableModel.h"
#include "layers/weather/ZWeatherStation.h"
#include "service/DBCDTimeSeriesData.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The text importStationIDs must show when the file gives no known station id.
const char* const NoWeatherStationMessage =
    "Could not import any stations from the selected file.\nThe selected file does not contain any valid IDs.\n\n";

// Reads a whole file, or returns an empty array when it cannot be opened.
QByteArray weatherFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The progress widget as the download leaves it at each step: the value, whether the bar showed
// beside the message, and the application's loading flag.
class WeatherProgressProbe : public XProgressBar
{
public:
    using XProgressBar::XProgressBar;

    // Records each value as text before passing it on: "1 alone loading" means value 1 was set
    // while m_FirstBar was hidden and g_AppData->m_Loading was set.
    void setValue(int value) override
    {
        steps << QStringLiteral("%1%2%3")
                     .arg(value)
                     .arg(m_FirstBar->isHidden() ? QStringLiteral(" alone") : QString())
                     .arg(g_AppData && g_AppData->m_Loading ? QStringLiteral(" loading") : QString());
        XProgressBar::setValue(value);
    }

    QStringList steps;
};

} // namespace

class TestWeatherStationData : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadMergesByKey();
    void failedLoadChangesNothing_data();
    void failedLoadChangesNothing();
    void siteSelectionAndCounts();
    void climateSeries_data();
    void climateSeries();
    void downloadProgress_data();
    void downloadProgress();
    void attributeTableOfDisplayedStations();
    void tabSeparatedFile_data();
    void tabSeparatedFile();
    void unwritableFileKeepsTheOldOne();
    void importedIds_data();
    void importedIds();
    void unreadableImportFile();

private:
    // Writes content to a new numbered file in the temporary directory (file1.txt, file2.txt and
    // so on) and returns its path; if the open fails the path still comes back, naming a file that
    // does not exist.
    QString file(const QByteArray& content);

    WeatherTestService m_Service;
    QTemporaryDir m_Dir;
    int m_Files = 0;
    QWidget m_Window;
    std::unique_ptr<WeatherProgressProbe> m_Bar;
};

void TestWeatherStationData::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Dir.isValid());
}

// Clears injected faults, resets the unit system to 1 and installs a fresh hidden probe as the
// application's progress bar; cleanup nulls that pointer before destroying the probe.
void TestWeatherStationData::init()
{
    QVERIFY(m_Service.service.injectFault(QStringLiteral("clear")));
    g_CurrentUser->m_UnitSystemID = 1;
    m_Bar = std::make_unique<WeatherProgressProbe>(&m_Window);
    m_Bar->setVisible(false);
    m_Service.app->m_ProgressBar = m_Bar.get();
}

void TestWeatherStationData::cleanup()
{
    m_Service.app->m_ProgressBar = nullptr;
    m_Bar.reset();
}

QString TestWeatherStationData::file(const QByteArray& content)
{
    const QString path = m_Dir.filePath(QStringLiteral("file%1.txt").arg(++m_Files));
    QFile out(path);
    if (out.open(QIODevice::WriteOnly))
        out.write(content);
    return path;
}

// Station 4 comes back from the reload with a new record: its selection and colour are gone and
// its colour is again XUtility::colorByIndex(4, Qt::blue).
void TestWeatherStationData::loadMergesByKey()
{
    ZWeatherStation data;
    QVERIFY(WeatherTestService::loadShown(data, { "4", "1" }));
    data.m_Stations["4"].Selected = true;
    data.m_Stations["4"].LineColor = QColor(1, 2, 3);
    data.m_Stations["1"].Selected = true;

    // Station 4 again, with a new one: the held record is replaced whole, station 1 stays.
    QVERIFY(data.loadStations({ " 4 ", "10", "99" }));
    // The padded " 4 " still matches station 4, the unknown 99 is skipped, and the keys come out
    // in text order: 1, 10, 4.
    QCOMPARE(data.m_Stations.keys(), QStringList({ "1", "10", "4" }));
    const WeatherStationRecord& four = data.m_Stations.value("4");
    QVERIFY(!four.Selected && !four.Displayed);
    QCOMPARE(four.LineColor, QColor(XUtility::colorByIndex(4, Qt::blue)));
    QCOMPARE(four.StationName, QStringLiteral("Williams"));
    QVERIFY(data.m_Stations.value("1").Selected && data.m_Stations.value("1").Displayed);
    QCOMPARE(data.m_Stations.value("10").ElevationUnitID, 86);
    QCOMPARE(data.m_Stations.value("10").NetworkName, QStringLiteral("Agricultural Research Network"));
    // Loading stations leaves m_StationIDs empty.
    QVERIFY(data.m_StationIDs.isEmpty());
}

// Four ways to get no station: the service failing every attempt, a truncated compressed page,
// only unknown ids, and an empty list.
void TestWeatherStationData::failedLoadChangesNothing_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QStringList>("ids");

    QTest::newRow("service fails every attempt") << "getWeatherStationsFromIDsGZip fail 3" << QStringList({ "4" });
    QTest::newRow("page that does not inflate") << "getWeatherStationsFromIDsGZip truncate" << QStringList({ "4" });
    QTest::newRow("no station known") << "clear" << QStringList({ "99", "5000" });
    QTest::newRow("no ids") << "clear" << QStringList();
}

// In each case loadStations returns false, and station 1 keeps its place and its selection.
void TestWeatherStationData::failedLoadChangesNothing()
{
    QFETCH(QString, fault);
    QFETCH(QStringList, ids);
    ZWeatherStation data;
    QVERIFY(WeatherTestService::loadShown(data, { "1" }));
    data.m_Stations["1"].Selected = true;
    QVERIFY(m_Service.service.injectFault(fault));
    QVERIFY(!data.loadStations(ids));
    QCOMPARE(data.m_Stations.keys(), QStringList({ "1" }));
    QVERIFY(data.m_Stations.value("1").Selected);
}

void TestWeatherStationData::siteSelectionAndCounts()
{
    ZWeatherStation data;
    QVERIFY(WeatherTestService::loadShown(data, { "1", "2", "3", "10" }));
    // Stations of a hidden network are held but not displayed.
    data.m_Stations["2"].Displayed = false;
    data.m_Stations["3"].Displayed = false;
    // Selecting 3, 10 and the unheld 77 gives two selections; 77 is not added, so the map keeps
    // four stations, and a station whose Displayed is false can still be selected.
    data.SetSiteSelected(QStringLiteral("3"), true);
    data.SetSiteSelected(QStringLiteral("10"), true);
    data.SetSiteSelected(QStringLiteral("77"), true);
    QVERIFY(data.IsSiteSelected(QStringLiteral("3")));
    QVERIFY(!data.IsSiteSelected(QStringLiteral("1")));
    QVERIFY(!data.IsSiteSelected(QStringLiteral("77")));
    QCOMPARE(data.m_Stations.size(), 4);
    QCOMPARE(data.SelectedSiteCount(), 2);
    QCOMPARE(data.DisplayedSiteCount(), 4);
    data.SetSiteSelected(QStringLiteral("10"), false);
    QCOMPARE(data.SelectedSiteCount(), 1);
}

// Stations 3 and 4 are loaded; station 6 is not held, so nothing is asked. A series cached for
// station 3 with type 1 answers a later request for type 2 with type 1 and no request, since the
// cache is keyed by station alone; station 4 beside it is fetched with type 2.
void TestWeatherStationData::climateSeries_data()
{
    QTest::addColumn<int>("cachedStation");    // a series of data type 1 cached first; 0 none
    QTest::addColumn<int>("station");
    QTest::addColumn<int>("dataType");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<bool>("requested");
    QTest::addColumn<int>("seriesType");

    QTest::newRow("station not held") << 0 << 6 << 1 << false << false << 0;
    QTest::newRow("held station fetched") << 0 << 3 << 2 << true << true << 2;
    QTest::newRow("cached station, other data type") << 3 << 3 << 2 << true << false << 1;
    QTest::newRow("other station fetched beside the cached") << 3 << 4 << 2 << true << true << 2;
}

void TestWeatherStationData::climateSeries()
{
    QFETCH(int, cachedStation);
    QFETCH(int, station);
    QFETCH(int, dataType);
    ZWeatherStation data;
    QVERIFY(WeatherTestService::loadShown(data, { "3", "4" }));
    // When the row names a station, its type 1 series is fetched into the cache first.
    DBCDTimeSeriesData* cached = cachedStation ? data.climateSeries(cachedStation, 1) : nullptr;
    // The count of texts the service received tells whether the next call sent a request.
    const int before = m_Service.service.receivedTextCount();
    DBCDTimeSeriesData* series = data.climateSeries(station, dataType);
    QTEST(series != nullptr, "answered");
    QTEST(m_Service.service.receivedTextCount() > before, "requested");
    // With no series, the cache holds only the entry cached first, if any.
    if (!series) {
        QCOMPARE(data.m_SeriesCache.size(), cachedStation ? 1 : 0);
        return;
    }
    QTEST(series->m_DataTypeID, "seriesType");
    QCOMPARE(series->m_StationID, station);
    QCOMPARE(series->m_Status, int(dataRetriever::StatusDone));
    QVERIFY(!series->m_Records.isEmpty());
    // The cache is keyed by the station number as text.
    QCOMPARE(data.m_SeriesCache.value(QString::number(station)), series);
    if (cachedStation == station)
        QCOMPARE(series, cached);
    // Asked again: the cache answers without a request.
    const int after = m_Service.service.receivedTextCount();
    QCOMPARE(data.climateSeries(station, dataType), series);
    QCOMPARE(m_Service.service.receivedTextCount(), after);
}

// Steps are the values set on the probe: one selected station sets 1 with the bar hidden, two
// stations set 1 and 2 with it shown, each while loading.
void TestWeatherStationData::downloadProgress_data()
{
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QStringList>("steps");

    QTest::newRow("none: nothing fetched") << QStringList() << QStringList();
    QTest::newRow("one: the message alone") << QStringList({ "4" }) << QStringList({ "1 alone loading" });
    QTest::newRow("two: message and bar, station order")
        << QStringList({ "4", "10" }) << QStringList({ "1 loading", "2 loading" });
}

void TestWeatherStationData::downloadProgress()
{
    QFETCH(QStringList, selected);
    ZWeatherStation data;
    QVERIFY(WeatherTestService::loadShown(data, { "3", "4", "10" }));
    for (const QString& id : qAsConst(selected))
        data.SetSiteSelected(id, true);
    // A hidden station that is selected is fetched too; the series of the last download go.
    data.climateSeries(3, 1);
    // Every download uses data type 2; afterwards the first bar is shown again, the probe is
    // hidden and the loading flag is cleared.
    data.downloadClimateSeries(2);
    QTEST(m_Bar->steps, "steps");
    QVERIFY(!m_Bar->m_FirstBar->isHidden());
    QVERIFY(!m_Bar->isVisible());
    QVERIFY(!m_Service.app->m_Loading);
    QStringList cached = data.m_SeriesCache.keys();
    cached.sort();
    QStringList expected = selected;
    expected.sort();
    // The cache then holds just the selected stations; station 3's type 1 series cached above is
    // gone, even in the row with no selection.
    QCOMPARE(cached, expected);
    for (DBCDTimeSeriesData* series : qAsConst(data.m_SeriesCache))
        QCOMPARE(series->m_DataTypeID, 2);
}

// The table is built from the displayed stations: twelve columns of kind 5, tooltips equal to the
// header texts, longitude at column 4 and latitude at column 5.
void TestWeatherStationData::attributeTableOfDisplayedStations()
{
    ZWeatherStation data;
    QVERIFY(WeatherTestService::loadShown(data, { "1", "10", "2", "9" }));
    data.m_Stations["2"].Displayed = false;
    AttributeTableModel model(&data);
    QCOMPARE(model.m_HeaderTexts,
        QStringList({ "Station ID", "Station Name", "Network Name", "Operating Agency", "Longitude", "Latitude",
            "Country", "State", "County", "WMOID", "WBANID", "NWSID" }));
    QCOMPARE(model.m_HeaderToolTips, model.m_HeaderTexts);
    QCOMPARE(model.m_ColumnKinds, QVector<int>(12, 5).toList());
    QCOMPARE(model.m_ColumnWidths, QList<int>({ 70, 140, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70 }));
    QCOMPARE(QList<int>({ model.m_LatitudeColumn, model.m_LongitudeColumn }), QList<int>({ 5, 4 }));
    QCOMPARE(model.m_NumericColumns, QList<int>({ 5, 4 }));
    // Stations 1, 10 and 9 in text order of their ids; station 2 is hidden.
    QCOMPARE(model.m_Cells.size(), 3 * 13);
    // Each row has 13 cells, a leading cell before the twelve columns, so row r's station id sits
    // at 13*r+1: 1, 14 and 27.
    QCOMPARE(model.m_Cells.at(1).toInt(), 1);
    QCOMPARE(model.m_Cells.at(14).toInt(), 10);
    QCOMPARE(model.m_Cells.at(27).toInt(), 9);
    const WeatherStationRecord& davis = data.m_Stations.value("1");
    // Coordinates are written with six decimals and WBANID is compared with the record as it is.
    QCOMPARE(model.m_Cells.mid(0, 13),
        QList<QVariant>({ 0, 1, QStringLiteral("Davis"), QStringLiteral("Cooperative Observer Network"),
            QStringLiteral("National Weather Service"), QString::number(davis.Longitude, 'f', 6),
            QString::number(davis.Latitude, 'f', 6), QStringLiteral("US"), QStringLiteral("CA"), QStringLiteral("Yolo"),
            QStringLiteral("72491"), davis.WBANID, QStringLiteral("DAVC1") }));
}

void TestWeatherStationData::tabSeparatedFile_data()
{
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<QStringList>("elevations");   // stations 10 (100 m), 11 (no factor) and 8 (unknown)

    // Station 10 at 100 m shows as 328.084 [ft] under unit system 1 (100 / 0.3048) and as 100 [m]
    // under 2; stations 11 and 8 give unknown in both.
    QTest::newRow("feet") << 1 << QStringList({ "328.084 [ft]", "unknown", "unknown" });
    QTest::newRow("metres") << 2 << QStringList({ "100 [m]", "unknown", "unknown" });
}

void TestWeatherStationData::tabSeparatedFile()
{
    QFETCH(int, unitSystem);
    QFETCH(QStringList, elevations);
    g_CurrentUser->m_UnitSystemID = unitSystem;
    ZWeatherStation data;
    QVERIFY(WeatherTestService::loadShown(data, { "10", "11", "8", "1" }));
    data.m_Stations["8"].Displayed = false;
    // Station 1 stands at a height in feet: shown as it is, or by the table's factor in metres.
    const WeatherStationRecord& davis = data.m_Stations.value("1");
    QCOMPARE(davis.ElevationUnitID, 85);
    // Station 1's expected text goes first: the height rounded to 3 decimals and printed with up
    // to 9 significant digits, multiplied by 0.3048 only for unit system 2.
    elevations.prepend(unitSystem == 2
            ? QStringLiteral("%1 [m]").arg(QString::number(XUtility::roundToDecimals(davis.Elevation * 0.3048, 3), 'G', 9))
            : QStringLiteral("%1 [ft]").arg(QString::number(XUtility::roundToDecimals(davis.Elevation, 3), 'G', 9)));

    PromptRecorder prompts;
    const QString path = m_Dir.filePath(QStringLiteral("stations%1.tsv").arg(unitSystem));
    // The recorder answers the save prompt with this path.
    prompts.fileAnswers.enqueue(path);
    data.ExportTSV();
    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(prompts.fileRequests.size(), 1);
    QCOMPARE(prompts.fileRequests.first().kind, XPromptHandler::FileKind::Save);
    QCOMPARE(prompts.fileRequests.first().caption, QStringLiteral("Save"));
    QCOMPARE(prompts.fileRequests.first().filter, QStringLiteral("Tab-separated files (*.tsv)"));

    // Lines end in CRLF, so splitting leaves an empty last entry: header, four stations and the
    // empty entry make 6.
    const QStringList lines = QString::fromUtf8(weatherFileBytes(path)).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines.first(),
        QStringLiteral("Network\tStationName\tNetworkStationID\tQuorvelStationID\tWMOID\tWBANID\tNWSID\tCountry\t"
                       "County\tLatitude\tLongitude\tElevation\tOpertingAgency"));
    QCOMPARE(lines.last(), QString());
    // Every station, the hidden one too, in text order of the ids: 1, 10, 11, 8.
    QStringList ids, elevationTexts;
    for (int i = 1; i <= 4; ++i) {
        const QStringList fields = lines.at(i).split(QLatin1Char('\t'));
        // Each station line has 13 tab-separated fields, with the station id at index 3 and the
        // elevation at index 11.
        QCOMPARE(fields.size(), 13);
        ids << fields.at(3);
        elevationTexts << fields.at(11);
    }
    QCOMPARE(ids, QStringList({ "1", "10", "11", "8" }));
    QCOMPARE(elevationTexts, elevations);
    const QStringList davisFields = lines.at(1).split(QLatin1Char('\t'));
    // The first three fields are the network, the station name and the network's own station id.
    QCOMPARE(davisFields.mid(0, 3), QStringList({ "Cooperative Observer Network", "Davis", "CA40100" }));
    QCOMPARE(davisFields.at(9), QString::number(XUtility::roundToDecimals(davis.Latitude, 6), 'f', 6));
    QCOMPARE(davisFields.at(12), QStringLiteral("National Weather Service"));
}

// A read-only target makes ExportTSV warn once and leave the old content in place; the test is
// skipped where the file cannot be made read-only.
void TestWeatherStationData::unwritableFileKeepsTheOldOne()
{
    ZWeatherStation data;
    QVERIFY(WeatherTestService::loadShown(data, { "1" }));
    const QString path = file("the old export\r\n");
    ReadOnlyFile readOnly(path);
    if (!readOnly.isReadOnly())
        QSKIP("the file cannot be made read-only here");
    PromptRecorder prompts;
    prompts.fileAnswers.enqueue(path);
    data.ExportTSV();
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Warning);
    QCOMPARE(prompts.messages.first().title, QStringLiteral("Quorvel Explorer"));
    QCOMPARE(prompts.messages.first().text, QStringLiteral("Could not open the selected file for writing.\n"));
    QCOMPARE(weatherFileBytes(path), QByteArray("the old export\r\n"));
}

void TestWeatherStationData::importedIds_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("sql");           // the text sent; empty when none is
    QTest::addColumn<QStringList>("ids");

    // Numbers are taken from commas, spaces, tabs and new lines; comment lines, quoted words and
    // other non-numeric parts give none, nor do 0 and negatives; repeats are sent once in
    // first-seen order, so this row sends 12, 15, 7.
    QTest::newRow("repeats, comments, quotes, bad parts")
        << QByteArray("12, 15 12\n# stations of the survey\n\"StationID\"\n-3 abc 0 7\n")
        << "Use Climate; Select StationID from Station where StationID in (12,15,7)"
        << QStringList({ "7", "12", "15" });
    // Leading zeros and plus signs are dropped, so 0015 and +4 are sent as 15 and 4; 99 is sent
    // but unknown, leaving 4 and 15.
    QTest::newRow("canonical ids only") << QByteArray("0015\t+4\n99\n")
                                        << "Use Climate; Select StationID from Station where StationID in (15,4,99)"
                                        << QStringList({ "4", "15" });
    QTest::newRow("no station known") << QByteArray("99\n")
                                      << "Use Climate; Select StationID from Station where StationID in (99)"
                                      << QStringList();
    // Neither line gives a number, so no text is sent and the warning is shown.
    QTest::newRow("no id at all") << QByteArray("# nothing\nx);drop table Station;--\n") << QString() << QStringList();
}

void TestWeatherStationData::importedIds()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, sql);
    QFETCH(QStringList, ids);
    PromptRecorder prompts;
    prompts.fileAnswers.enqueue(file(content));
    ZWeatherStation data;
    // imported starts with an entry so the test sees the list replaced, emptied when no id is
    // known.
    QStringList imported { "old" };
    QWidget parent;
    const int before = m_Service.service.receivedTextCount();
    // importStationIDs returns true exactly when the service knew at least one id.
    QCOMPARE(data.importStationIDs(imported, &parent), !ids.isEmpty());
    imported.sort();
    QStringList expected = ids;
    expected.sort();
    QCOMPARE(imported, expected);
    QCOMPARE(prompts.fileRequests.first().caption, QStringLiteral("Open File"));
    QCOMPARE(prompts.fileRequests.first().filter, QStringLiteral("All Files (*.*)"));
    // An empty sql column means no text may reach the service.
    if (sql.isEmpty())
        QCOMPARE(m_Service.service.receivedTextCount(), before);
    else
        QCOMPARE(m_Service.service.operationsReceiving(sql).size(), 1);
    if (ids.isEmpty()) {
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Warning);
        QCOMPARE(prompts.messages.first().title, QStringLiteral("Quorvel Explorer"));
        QCOMPARE(prompts.messages.first().text, QString::fromLatin1(NoWeatherStationMessage));
    } else {
        QVERIFY(prompts.messages.isEmpty());
    }
}

void TestWeatherStationData::unreadableImportFile()
{
    ZWeatherStation data;
    QStringList imported { "old" };
    QWidget parent;
    {
        // Cancelled: the list stays, nothing is said.
        PromptRecorder prompts;
        QVERIFY(!data.importStationIDs(imported, &parent));
        QCOMPARE(imported, QStringList({ "old" }));
        QVERIFY(prompts.messages.isEmpty());
    }
    // A path to a file that does not exist: the read fails, the list is cleared and one message is
    // shown.
    PromptRecorder prompts;
    prompts.fileAnswers.enqueue(m_Dir.filePath(QStringLiteral("missing.txt")));
    QVERIFY(!data.importStationIDs(imported, &parent));
    // Unlike the cancelled case, a failed read empties the caller's list.
    QVERIFY(imported.isEmpty());
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages.first().title, QStringLiteral("Quorvel Explorer"));
    QCOMPARE(prompts.messages.first().text,
        QStringLiteral("Could not open the selected file for reading. Please check whether the file is being used by "
                       "other applications.\n\n"));
}

QTEST_MAIN(TestWeatherStationData)
#include "tst_weatherstationdata.moc"
