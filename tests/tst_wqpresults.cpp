// Water Quality Portal results: the site-by-site download chain through
// devweb (held sites, failures, stops), the reading of a Result table into
// records, and the viewer's result table model.
#include "layers/LayerFamilies.h"
#include "layers/wqp/NWQMCLookup.h"
#include "layers/wqp/NWQMCPortal.h"
#include "layers/wqp/NWQMCTimeSeries.h"
#include "layers/wqp/NWQMC_Model.h"
#include "layers/wqp/NWQMC_TimeSeriesRetriever.h"
#include "layers/wqp/WQPReplyTable.h"
#include "layers/wqp/ZNWQMCData.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "support/DevWeb.h"
#include "support/PortalEndpoint.h"
#include "support/RecordingHttpServer.h"

#include <QBuffer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTimer>
#include <QTest>

#include <quazip.h>
#include <quazipfile.h>

#include <memory>

namespace {

// Header of every Result table the tests build, and also the order in which resultTable writes the
// cells. recordRules_data removes single names from copies of this list to build tables that lack
// a column.
const QStringList kResultColumns { "MonitoringLocationIdentifier", "ActivityStartDate", "ActivityStartTime/Time",
    "ActivityStartTime/TimeZoneCode", "CharacteristicName", "ResultMeasureValue", "ResultMeasure/MeasureUnitCode",
    "ResultDetectionConditionText", "ResultSampleFractionText", "LaboratoryName", "MeasureQualifierCode",
    "ResultAnalyticalMethod/MethodIdentifier", "AnalysisStartDate", "ActivityDepthHeightMeasure/MeasureValue",
    "ActivityDepthHeightMeasure/MeasureUnitCode", "ActivityDepthAltitudeReferencePointText" };

// A zip archive holding the text as its one member.
QByteArray zipped(const QByteArray& text)
{
    QByteArray archive;
    QBuffer buffer(&archive);
    QuaZip zip(&buffer);
    // On failure an empty array is returned. recordRules and datesAndTimesAsTheirFormats would
    // then serve or open bytes that are no archive.
    if (!zip.open(QuaZip::mdCreate))
        return QByteArray();
    QuaZipFile member(&zip);
    // The member name is the only entry in the archive. If it cannot be opened, the archive is
    // still closed and returned with no member.
    if (member.open(QIODevice::WriteOnly, QuaZipNewInfo(QStringLiteral("result.tsv")))) {
        member.write(text);
        member.close();
    }
    // Closing the zip writes its central directory at the end of the buffer. Without it the
    // returned bytes would not open as a complete archive.
    zip.close();
    return archive;
}

// A Result table of the columns with one line per row, cells by column name.
QByteArray resultTable(const QStringList& columns, const QList<QMap<QString, QString>>& rows)
{
    // Cells are split by tabs and lines end in CRLF, which is the tab-separated form WQPReplyTable
    // is expected to read.
    QByteArray text = columns.join(QLatin1Char('\t')).toUtf8() + "\r\n";
    for (const auto& row : rows) {
        QStringList cells;
        for (const QString& column : columns)
            cells << row.value(column);
        text += cells.join(QLatin1Char('\t')).toUtf8() + "\r\n";
    }
    return text;
}

QMap<QString, QString> resultRow(const QString& date, const QString& time, const QString& value,
    const QString& unit = QStringLiteral("mg/L"))
{
    // The site id in each row never matches a requested id such as "S-1". recordReading still
    // finds its records under the requested id. The quotes around State are expected to be gone
    // from m_LaboratoryName after reading.
    return { { "MonitoringLocationIdentifier", "OTHER-SITE" }, { "ActivityStartDate", date },
        { "ActivityStartTime/Time", time }, { "ActivityStartTime/TimeZoneCode", "PST" },
        { "CharacteristicName", "Nitrate" }, { "ResultMeasureValue", value },
        { "ResultMeasure/MeasureUnitCode", unit }, { "LaboratoryName", "\"State\" Lab" } };
}

NWQMCSite namedSite(const QString& id)
{
    // The name "Name of " + id is what oneMissingAmongHeld expects to be copied into a downloaded
    // series' m_SiteName.
    NWQMCSite site;
    site.m_SiteID = id;
    site.m_SiteName = QStringLiteral("Name of ") + id;
    site.m_SiteType = QStringLiteral("Well");
    return site;
}

} // namespace

// Runs the retriever's chain against devweb or a RecordingHttpServer. Each run calls RequestData
// and checks, after it returns, the signal counts, the held series and the retriever's queue,
// reply and abort state. Since every count is read right after RequestData returns, the chain is
// expected to finish inside that call.
class TestWQPResults : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void allSitesHeld();
    void oneMissingAmongHeld();
    void failedSiteLeavesNoSeries();
    void refusedRequests();
    void recordReading();
    void recordRules_data();
    void recordRules();
    void datesAndTimesAsTheirFormats();
    void siteIdStaysOneParameter();
    void stopDuringALargeReply();
    void stopLetsTheReplyInFlightFinish();
    void stopWhileThePortalIsSilent();

    void modelColumns();
    void modelRows();
    void modelValueTexts_data();
    void modelValueTexts();

private:
    // A collection holding the sites, each with a name of its own.
    std::unique_ptr<ZNWQMCData> collection(const QStringList& ids) const;
    // Pretends that the site's results were downloaded already.
    static void hold(ZNWQMCData& data, const QString& id);
    // Points the portal at a canned server that answers every request with
    // the archive of the table.
    void serveTable(RecordingHttpServer& server, const QByteArray& table);

    // Started once in initTestCase and shared by every test. Its faults are cleared before each
    // test by init.
    DevWeb m_Web;
    // Filled with the first four site ids of the demo station search. Tests slice it with mid() to
    // get two or three real sites.
    QStringList m_ResultSites;  // demo sites that have results
    // Built after registerLayerFamilies and released in cleanupTestCase, before the test object
    // itself is destroyed.
    std::unique_ptr<GAppData> m_App;
};

void TestWQPResults::initTestCase()
{
    // QSignalSpy can only record arguments of registered metatypes, so signals carrying a
    // QNetworkReply* need this registration.
    qRegisterMetaType<QNetworkReply*>();
    QString error;
    QVERIFY2(m_Web.start(&error), qPrintable(error));
    registerLayerFamilies();
    m_App = std::make_unique<GAppData>();
    // Gives the lookup the site types the collection's sites may carry; namedSite uses "Well".
    m_App->m_NWQMCLookup->m_SiteTypes = QStringList { "Stream", "Well", "All others" };
    // Sites of the demo data that report nitrate.
    NWQMCPortal::setSettings(PortalEndpoint::at(QStringLiteral("http"), QStringLiteral("127.0.0.1:%1").arg(m_Web.port())));
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(network.get(NWQMCPortal::request(
        QStringLiteral("/data/Station/search?zip=yes&mimeType=tsv&bBox=-123,38,-121,40&characteristicName=Nitrate"))));
    // Waits up to 20 seconds for devweb to answer the station search before the setup fails.
    QVERIFY(QTest::qWaitFor([&reply]() { return reply->isFinished(); }, 20000));
    WQPReplyTable table;
    QVERIFY(table.open(reply->readAll()));
    // next() runs before the size check. After the fourth id one more row is advanced but not
    // read. Fewer than four rows fails the check that follows.
    while (table.next() && m_ResultSites.size() < 4)
        m_ResultSites << table.text(QStringLiteral("MonitoringLocationIdentifier"));
    QCOMPARE(m_ResultSites.size(), 4);
}

void TestWQPResults::cleanupTestCase()
{
    m_App.reset();
}

void TestWQPResults::init()
{
    // Each test may point the portal elsewhere, for example serveTable or refusedRequests.
    // Resetting it here keeps one test's endpoint from leaking into the next.
    NWQMCPortal::setSettings(PortalEndpoint::at(QStringLiteral("http"), QStringLiteral("127.0.0.1:%1").arg(m_Web.port())));
    // Drops any fault an earlier test injected into devweb, such as an error, a delay or silence.
    QVERIFY(m_Web.injectFault(QStringLiteral("clear")));
}

std::unique_ptr<ZNWQMCData> TestWQPResults::collection(const QStringList& ids) const
{
    // The sites are keyed by id and no series is created, so every id starts out as not
    // downloaded.
    auto data = std::make_unique<ZNWQMCData>();
    for (const QString& id : ids)
        data->m_Sites.insert(id, namedSite(id));
    return data;
}

void TestWQPResults::hold(ZNWQMCData& data, const QString& id)
{
    // The inserted series has the name "held" instead of the site's name. The tests only rely on
    // its presence under the id, which makes the retriever pass the site without a request.
    data.m_SeriesTable.insert(id, new NWQMCTimeSeries(id, QStringLiteral("held")));
}

void TestWQPResults::serveTable(RecordingHttpServer& server, const QByteArray& table)
{
    RecordingHttpServer::Answer answer;
    answer.contentType = "application/zip";
    // Every request to this server gets the same archive, whatever path is asked for.
    answer.body = zipped(table);
    server.setDefaultAnswer(answer);
    // Later requests go to this server's port instead of devweb until init resets it.
    NWQMCPortal::setSettings(PortalEndpoint::at(QStringLiteral("http"), QStringLiteral("127.0.0.1:%1").arg(server.port())));
}

void TestWQPResults::allSitesHeld()
{
    // Both sites are held, so the chain is expected to finish without a request, without
    // DataAvailable and without showing the progress dialog.
    auto data = collection(m_ResultSites.mid(0, 2));
    hold(*data, m_ResultSites.at(0));
    hold(*data, m_ResultSites.at(1));
    NWQMC_TimeSeriesRetriever& retriever = *data->m_Retriever;
    QSignalSpy available(&retriever, &NWQMC_TimeSeriesRetriever::DataAvailable);
    QSignalSpy completed(&retriever, &NWQMC_TimeSeriesRetriever::DataRequestCompleted);
    bool dialogShown = false;
    // Records whether the dialog was visible at the moment of completion. A dialog shown and then
    // hidden before RequestData returns would still be caught.
    connect(&retriever, &NWQMC_TimeSeriesRetriever::DataRequestCompleted, this,
        [&]() { dialogShown = retriever.m_Progress->isVisible(); });
    const int received = m_Web.receivedCount();
    retriever.RequestData(nullptr, m_ResultSites.mid(0, 2));
    QCOMPARE(completed.count(), 1);
    QVERIFY(available.isEmpty());
    QVERIFY(!dialogShown && !retriever.m_Progress->isVisible());
    // devweb's received count stays unchanged, which proves no request reached it.
    QCOMPARE(m_Web.receivedCount(), received);
    // No ids: nothing at all.
    retriever.RequestData(nullptr, QStringList());
    // An empty list does not emit DataRequestCompleted a second time; the count stays at one.
    QCOMPARE(completed.count(), 1);
}

void TestWQPResults::oneMissingAmongHeld()
{
    const QString missing = m_ResultSites.at(1);
    auto data = collection(m_ResultSites.mid(0, 3));
    hold(*data, m_ResultSites.at(0));
    hold(*data, m_ResultSites.at(2));
    NWQMC_TimeSeriesRetriever& retriever = *data->m_Retriever;
    QSignalSpy available(&retriever, &NWQMC_TimeSeriesRetriever::DataAvailable);
    QSignalSpy completed(&retriever, &NWQMC_TimeSeriesRetriever::DataRequestCompleted);
    QStringList queueAtStart;
    int maximum = -1;
    // Only the first DataAvailable fills queueAtStart, while maximum is updated on every signal.
    // If the queue were empty at the first signal, a later signal would overwrite it.
    connect(&retriever, &NWQMC_TimeSeriesRetriever::DataAvailable, this, [&]() {
        if (queueAtStart.isEmpty())
            queueAtStart = retriever.m_Queue;
        maximum = retriever.m_Progress->maximum();
    });
    // The path the retriever is expected to request for the one site that is neither held nor
    // unknown.
    const QString target = QStringLiteral("/data/Result/search?zip=yes&mimeType=tsv&siteid=") + missing;
    const int before = m_Web.requestCount(target);
    // An id the collection lacks is passed without a request.
    retriever.RequestData(nullptr, m_ResultSites.mid(0, 3) << QStringLiteral("UNKNOWN-1"));
    QCOMPARE(completed.count(), 1);
    // The first held site had just been passed: the rest of the list waits in its order.
    QCOMPARE(queueAtStart, m_ResultSites.mid(1, 2) << QStringLiteral("UNKNOWN-1"));
    // The maximum counts all four ids passed, including the one the collection lacks. Held and
    // unknown ids are therefore counted as steps too.
    QCOMPARE(maximum, 4);
    // Only the two held sites are announced, in list order. The downloaded site is stored but not
    // announced.
    QCOMPARE(available.count(), 2);
    QCOMPARE(available.at(0).at(0).toString(), m_ResultSites.at(0));
    QCOMPARE(available.at(1).at(0).toString(), m_ResultSites.at(2));
    QCOMPARE(m_Web.requestCount(target), before + 1);
    QVERIFY(retriever.m_Queue.isEmpty() && !retriever.m_Reply);
    QVERIFY(!retriever.m_Progress->isVisible());
    const QList<NWQMCTimeSeries*> series = data->m_SeriesTable.values(missing);
    QCOMPARE(series.size(), 1);
    QCOMPARE(series.first()->m_SiteID, missing);
    QCOMPARE(series.first()->m_SiteName, QStringLiteral("Name of ") + missing);
    const QList<NWQMCTimeSeriesRecord>& records = series.first()->m_Records;
    QVERIFY(!records.isEmpty());
    // The stored records must come out in ascending m_DateValue order, whatever order the portal
    // sent them in.
    for (int i = 1; i < records.size(); ++i)
        QVERIFY(records.at(i - 1).m_DateValue <= records.at(i).m_DateValue);
    QVERIFY(!data->m_SeriesTable.contains(QStringLiteral("UNKNOWN-1")));
}

void TestWQPResults::failedSiteLeavesNoSeries()
{
    auto data = collection(m_ResultSites.mid(0, 2));
    // The fault makes the first site's Result request fail, while the second site is still
    // expected to download.
    QVERIFY(m_Web.injectFault(QStringLiteral("/data/Result error 1")));
    QSignalSpy completed(data->m_Retriever, &NWQMC_TimeSeriesRetriever::DataRequestCompleted);
    data->m_Retriever->RequestData(nullptr, m_ResultSites.mid(0, 2));
    QCOMPARE(completed.count(), 1);
    QVERIFY(!data->m_SeriesTable.contains(m_ResultSites.at(0)));
    // One failure neither stops the chain nor blocks the next site.
    QCOMPARE(data->m_SeriesTable.count(m_ResultSites.at(1)), 1);
    // The next request fetches the failed site again and passes the other.
    QSignalSpy available(data->m_Retriever, &NWQMC_TimeSeriesRetriever::DataAvailable);
    // Site 0 is fetched again because it stayed missing. Site 1 is now held, so it is only
    // announced, giving one DataAvailable.
    data->m_Retriever->RequestData(nullptr, m_ResultSites.mid(0, 2));
    QCOMPARE(completed.count(), 2);
    QCOMPARE(data->m_SeriesTable.count(m_ResultSites.at(0)), 1);
    QCOMPARE(available.count(), 1);
}

void TestWQPResults::refusedRequests()
{
    // Plain http to a host that is no loopback address: nothing is sent.
    NWQMCPortal::setSettings(PortalEndpoint::at(QStringLiteral("http"), QStringLiteral("portal.invalid")));
    auto data = collection(m_ResultSites.mid(0, 1));
    QSignalSpy completed(data->m_Retriever, &NWQMC_TimeSeriesRetriever::DataRequestCompleted);
    data->m_Retriever->RequestData(nullptr, m_ResultSites.mid(0, 1));
    QCOMPARE(completed.count(), 1);
    QVERIFY(data->m_SeriesTable.isEmpty());
}

// Each row's cells become a record, or the row is dropped.
void TestWQPResults::recordReading()
{
    RecordingHttpServer server;
    QList<QMap<QString, QString>> rows;
    rows << resultRow("2016-03-02", "08:15:00", "3.5");     // later: comes out last
    rows << resultRow("6/1/2015", "14:05:00", "1.25");
    rows << resultRow("2015/06/01", "14:05:00", "9");       // read as M/d/yyyy: no date
    rows << resultRow("2015-06-01", "", "", "");            // 12:00:00, value 0.0, unit "-"
    rows << resultRow("1900-01-01", "00:00:00", "4");       // not after 1900-01-01 00:00
    rows << resultRow("2015-06-01", "25:00:00", "4");       // no time
    // The row with hour 25 is dropped anyway, so its detection text must not surface in any
    // record.
    rows.last()[QStringLiteral("ResultDetectionConditionText")] = QStringLiteral("unused");
    // rows[3] is the row with blank time, value and unit. After sorting it becomes the first
    // record, where the detection text is checked.
    rows[3][QStringLiteral("ResultDetectionConditionText")] = QStringLiteral("Not Detected");
    serveTable(server, resultTable(kResultColumns, rows));
    auto data = collection({ "S-1" });
    int maximum = -1;
    connect(data->m_Retriever, &NWQMC_TimeSeriesRetriever::DataRequestCompleted, this,
        [&]() { maximum = data->m_Retriever->m_Progress->maximum(); });
    data->m_Retriever->RequestData(nullptr, { "S-1" });
    QCOMPARE(maximum, 0);   // one site: a busy indicator
    QCOMPARE(data->m_Retriever->m_Progress->labelText(), QStringLiteral("SiteID = S-1"));
    QCOMPARE(data->m_Retriever->m_Progress->windowTitle(), QStringLiteral("Downloading Data from NWQMC..."));
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(server.requests().first().path, QByteArray("/data/Result/search?zip=yes&mimeType=tsv&siteid=S-1"));
    const NWQMCTimeSeries* series = data->m_SeriesTable.value(QStringLiteral("S-1"));
    QVERIFY(series);
    // Three of the six rows survive: the 2016 row, the 6/1/2015 row and the blank-time row. They
    // are sorted to 12:00, then 14:05 on 2015-06-01, then 2016-03-02.
    QCOMPARE(series->m_Records.size(), 3);
    const NWQMCTimeSeriesRecord& first = series->m_Records.at(0);
    QCOMPARE(first.m_Date, QDate(2015, 6, 1));
    QCOMPARE(first.m_Time, QTime(12, 0, 0));
    QCOMPARE(first.m_Value, 0.0);
    QCOMPARE(first.m_Unit, QStringLiteral("-"));
    QCOMPARE(first.m_DetectionCondition, QStringLiteral("Not Detected"));
    const NWQMCTimeSeriesRecord& second = series->m_Records.at(1);
    QCOMPARE(second.m_Date, QDate(2015, 6, 1));
    QCOMPARE(second.m_Time, QTime(14, 5, 0));
    QCOMPARE(second.m_Value, 1.25);
    QCOMPARE(second.m_Unit, QStringLiteral("mg/L"));
    QCOMPARE(second.m_TimeZone, QStringLiteral("PST"));
    QCOMPARE(second.m_CharacteristicName, QStringLiteral("Nitrate"));
    QCOMPARE(second.m_LaboratoryName, QStringLiteral("State Lab"));
    // m_DateValue is the seconds form of date and time that the records are sorted by.
    QCOMPARE(second.m_DateValue, XUtility::dateAndTimeToSeconds(QDate(2015, 6, 1), QTime(14, 5, 0)));
    QCOMPARE(series->m_Records.at(2).m_Date, QDate(2016, 3, 2));
}

// Tables whose columns are missing or broken.
void TestWQPResults::recordRules_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("records");
    QStringList noValue = kResultColumns;
    noValue.removeAll(QStringLiteral("ResultMeasureValue"));
    QStringList noTime = kResultColumns;
    noTime.removeAll(QStringLiteral("ActivityStartTime/Time"));
    const QList<QMap<QString, QString>> rows { resultRow("2015-06-01", "10:00:00", "1"),
        resultRow("2015-06-02", "10:00:00", "2") };
    // Without a value column every row is dropped, yet an empty series is still stored for the
    // site.
    QTest::newRow("no value column: an empty series") << zipped(resultTable(noValue, rows)) << true << 0;
    QTest::newRow("header only: an empty series") << zipped(resultTable(kResultColumns, {})) << true << 0;
    // Without a time column both rows are kept, each at noon.
    QTest::newRow("no time column: 12:00:00") << zipped(resultTable(noTime, rows)) << true << 2;
    // The plain table is served as application/zip but is no archive. The site then gets no series
    // at all.
    QTest::newRow("no archive: no series") << QByteArray(resultTable(kResultColumns, rows)) << false << 0;
}

void TestWQPResults::recordRules()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, stored);
    QFETCH(int, records);
    RecordingHttpServer server;
    RecordingHttpServer::Answer answer;
    answer.contentType = "application/zip";
    answer.body = body;
    server.setDefaultAnswer(answer);
    NWQMCPortal::setSettings(PortalEndpoint::at(QStringLiteral("http"), QStringLiteral("127.0.0.1:%1").arg(server.port())));
    auto data = collection({ "S-1" });
    QSignalSpy completed(data->m_Retriever, &NWQMC_TimeSeriesRetriever::DataRequestCompleted);
    data->m_Retriever->RequestData(nullptr, { "S-1" });
    QCOMPARE(completed.count(), 1);
    QCOMPARE(data->m_SeriesTable.contains(QStringLiteral("S-1")), stored);
    if (!stored)
        return;
    QCOMPARE(data->m_SeriesTable.value(QStringLiteral("S-1"))->m_Records.size(), records);
    // Only the no-time case has records here, so the noon check applies to its two rows; for the
    // other stored cases the loop runs zero times.
    for (const NWQMCTimeSeriesRecord& record : data->m_SeriesTable.value(QStringLiteral("S-1"))->m_Records)
        QCOMPARE(record.m_Time, QTime(12, 0, 0));
    // Held now: a second request sends nothing.
    data->m_Retriever->RequestData(nullptr, { "S-1" });
    QCOMPARE(completed.count(), 2);
    QCOMPARE(server.requests().size(), 1);
}

// Every date and time text reads as Qt's parser reads it with the Part's
// formats, the quick forms included.
void TestWQPResults::datesAndTimesAsTheirFormats()
{
    const QStringList dates { "2015-06-01", "6/1/2015", "06/01/2015", "12/31/1999", "2015/06/01", "2015-6-1",
        "2015-13-01", "2015-02-29", "2016-02-29", "0000-01-01", "1/1/0001", "13/1/2015", "2/30/2015", "a/b/cccc",
        "20150601", "2015-06-01x", "6//2015", "/1/2015", "123/1/2015", "6/1/15", "2015-06-0a", "" };
    const QStringList times { "14:05:00", "4:05:00", "04:05:00", "24:00:00", "23:59:59", "12:60:00", "12:00:60",
        "1:2:3", "14:05", "x4:05:00", "114:05:00", "14-05-00" };
    QList<QMap<QString, QString>> rows;
    for (const QString& date : dates) {
        for (const QString& time : times)
            rows << resultRow(date, time, "1");
    }
    WQPReplyTable table;
    QVERIFY(table.open(zipped(resultTable(kResultColumns, rows))));
    int row = 0;
    NWQMCTimeSeriesRecord record;
    while (table.next()) {
        // Rows run through every time for each date. With 12 times, row 25 is date index 2
        // ("06/01/2015") and time index 1 ("4:05:00").
        const QString date = dates.at(row / times.size());
        const QString time = times.at(row % times.size());
        // One record object is reused for every row, so readResultRecord must overwrite both date
        // and time on each call, including when a parse fails.
        record.readResultRecord(table);
        const QDate expectedDate = QDate::fromString(
            date, date.contains(QLatin1Char('/')) ? QStringLiteral("M/d/yyyy") : QStringLiteral("yyyy-MM-dd"));
        QVERIFY2(record.m_Date == expectedDate, qPrintable(date));
        QVERIFY2(record.m_Time == QTime::fromString(time, QStringLiteral("h:mm:ss")), qPrintable(time));
        ++row;
    }
    // 22 dates times 12 times gives 264 rows. This also checks that no malformed cell made the
    // table skip or merge rows.
    QCOMPARE(row, dates.size() * times.size());
}

void TestWQPResults::siteIdStaysOneParameter()
{
    RecordingHttpServer server;
    serveTable(server, resultTable(kResultColumns, {}));
    // Contains &, #, + and a space, each of which would split or change the query if sent raw.
    const QString id = QStringLiteral("ORG-A&B#C+D E");
    auto data = collection({ id });
    data->m_Retriever->RequestData(nullptr, { id });
    QCOMPARE(server.requests().size(), 1);
    // Each reserved character is percent-encoded, so the whole id stays the value of one siteid
    // parameter.
    QCOMPARE(server.requests().first().path,
        QByteArray("/data/Result/search?zip=yes&mimeType=tsv&siteid=ORG-A%26B%23C%2BD%20E"));
    // The series is stored under the raw id, not the encoded one.
    QVERIFY(data->m_SeriesTable.contains(id));
}

// Stop pressed while a large reply is read: the reading goes on, its series
// is stored, and the chain ends without asking the next site.
void TestWQPResults::stopDuringALargeReply()
{
    QList<QMap<QString, QString>> rows;
    const QDate start(1950, 1, 1);
    for (int i = 0; i < 200000; ++i)
        rows << resultRow(start.addDays(200000 - i).toString(Qt::ISODate), "10:00:00", QString::number(i));
    RecordingHttpServer server;
    serveTable(server, resultTable(kResultColumns, rows));
    auto data = collection({ "BIG", "NEXT" });
    NWQMC_TimeSeriesRetriever& retriever = *data->m_Retriever;
    QSignalSpy completed(&retriever, &NWQMC_TimeSeriesRetriever::DataRequestCompleted);
    // The reply has arrived and is still held: its reading is under way.
    int stops = 0;
    QTimer stopper;
    connect(&stopper, &QTimer::timeout, this, [&]() {
        // Fires once, only after the reply has finished but is still held by the retriever, which
        // is the stretch where it is being read.
        if (stops == 0 && retriever.m_Reply && retriever.m_Reply->isFinished()) {
            ++stops;
            retriever.Abort();
        }
    });
    stopper.start(1);
    // Timers fire while RequestData runs, so it must spin the event loop until the chain ends.
    retriever.RequestData(nullptr, { "BIG", "NEXT" });
    stopper.stop();
    QCOMPARE(stops, 1);
    QCOMPARE(completed.count(), 1);
    QCOMPARE(server.requests().size(), 1);
    // After the stop, the queue is emptied and m_Aborted is cleared again, ready for a later
    // request.
    QVERIFY(retriever.m_Queue.isEmpty() && !retriever.m_Aborted);
    QCOMPARE(data->m_SeriesTable.value(QStringLiteral("BIG"))->m_Records.size(), 200000);
    // "NEXT" was never requested: the server saw just one request.
    QVERIFY(!data->m_SeriesTable.contains(QStringLiteral("NEXT")));
}

// Stop while a site's reply is on its way: the reply is let finish and its
// series stored; the chain then ends without asking the next site.
void TestWQPResults::stopLetsTheReplyInFlightFinish()
{
    // The delay fault gives the stopper a window in which the request has reached devweb but its
    // reply is not yet finished.
    QVERIFY(m_Web.injectFault(QStringLiteral("/data/Result delay 1 300")));
    auto data = collection(m_ResultSites.mid(0, 2));
    NWQMC_TimeSeriesRetriever& retriever = *data->m_Retriever;
    QSignalSpy completed(&retriever, &NWQMC_TimeSeriesRetriever::DataRequestCompleted);
    const int received = m_Web.receivedCount();
    int stops = 0;
    QTimer stopper;
    connect(&stopper, &QTimer::timeout, this, [&]() {
        // The received-count check makes the stop land after the request was sent, not between
        // sites.
        if (stops == 0 && retriever.m_Reply && !retriever.m_Reply->isFinished() && m_Web.receivedCount() > received) {
            ++stops;
            retriever.Abort();
        }
    });
    stopper.start(5);
    retriever.RequestData(nullptr, m_ResultSites.mid(0, 2));
    stopper.stop();
    QCOMPARE(stops, 1);
    QCOMPARE(completed.count(), 1);
    // Exactly one request reached devweb, so the second site was never asked for.
    QCOMPARE(m_Web.receivedCount(), received + 1);
    QVERIFY(data->m_SeriesTable.contains(m_ResultSites.at(0)));
    QVERIFY(!data->m_SeriesTable.value(m_ResultSites.at(0))->m_Records.isEmpty());
    QVERIFY(!data->m_SeriesTable.contains(m_ResultSites.at(1)));
    QVERIFY(retriever.m_Queue.isEmpty() && !retriever.m_Reply && !retriever.m_Aborted);
}

// Stop while the portal says nothing: once the wait for the reply is over,
// the request is given up and the site stays missing.
void TestWQPResults::stopWhileThePortalIsSilent()
{
    QVERIFY(m_Web.injectFault(QStringLiteral("/data/Result silent")));
    auto data = collection(m_ResultSites.mid(0, 2));
    NWQMC_TimeSeriesRetriever& retriever = *data->m_Retriever;
    // Bounds how long the retriever waits for a reply after a stop. The abort at 50 ms plus this
    // 200 ms wait ends the run well before any network timeout.
    retriever.m_StopWaitMilliseconds = 200;
    QSignalSpy completed(&retriever, &NWQMC_TimeSeriesRetriever::DataRequestCompleted);
    // The retriever is the timer's context, and the timer fires inside RequestData's event loop
    // while the silent request is pending.
    QTimer::singleShot(50, &retriever, &NWQMC_TimeSeriesRetriever::Abort);
    retriever.RequestData(nullptr, m_ResultSites.mid(0, 2));
    QCOMPARE(completed.count(), 1);
    // The given-up request leaves no series, not even an empty one, and the second site is never
    // requested.
    QVERIFY(data->m_SeriesTable.isEmpty());
    QVERIFY(retriever.m_Queue.isEmpty() && !retriever.m_Reply && !retriever.m_Aborted);
}

void TestWQPResults::modelColumns()
{
    NWQMC_Model model;
    // Fifteen columns; recordRules and modelRows read indexes 0 to 14.
    QCOMPARE(model.columnCount(), 15);
    QCOMPARE(model.m_HeaderTexts.at(4), QStringLiteral("Measurement\nDate/Time"));
    QCOMPARE(model.m_HeaderTexts.at(10), QStringLiteral("Measure \nQualifier Code"));
    QCOMPARE(model.m_HeaderTexts.at(14), QStringLiteral("Depth/Height\nReference Point"));
    QCOMPARE(model.m_HeaderToolTips, model.m_HeaderTexts);
    // Every column has kind 5.
    QCOMPARE(model.m_ColumnKinds, QVector<int>(15, 5).toList());
    QList<int> widths = QVector<int>(15, 120).toList();
    // Only column 4, the combined date and time, is wider than the default 120.
    widths[4] = 160;
    QCOMPARE(model.m_ColumnWidths, widths);
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Site Name"));
}

void TestWQPResults::modelRows()
{
    NWQMCTimeSeries first(QStringLiteral("S-1"), QStringLiteral("First"));
    const auto record = [](const QDate& date, double value, const QString& unit, const QString& name) {
        NWQMCTimeSeriesRecord r;
        r.m_Date = date;
        r.m_Time = QTime(10, 30, 0);
        r.m_DateValue = XUtility::dateAndTimeToSeconds(date, r.m_Time);
        r.m_Value = value;
        r.m_Unit = unit;
        r.m_CharacteristicName = name;
        r.m_SampleFraction = QStringLiteral("Dissolved");
        r.m_DepthReferencePoint = QStringLiteral("Surface");
        return r;
    };
    // The window includes both ends, so only the 1 January and 4 January Nitrate rows in mg/L
    // remain. The unit match is case-sensitive, which drops "mg/l".
    first.m_Records << record(QDate(2015, 1, 1), 1.0, "mg/L", "Nitrate")     // window start
                    << record(QDate(2015, 1, 2), 2.0, "mg/l", "Nitrate")     // unit differs in case
                    << record(QDate(2015, 1, 3), 3.0, "mg/L", "Arsenic")     // other characteristic
                    << record(QDate(2015, 1, 4), 4.0, "mg/L", "Nitrate")     // window end
                    << record(QDate(2015, 1, 5), 5.0, "mg/L", "Nitrate");    // after the window
    chartOptions options;
    options.m_X0 = XUtility::dateAndTimeToSeconds(QDate(2015, 1, 1), QTime(10, 30, 0));
    options.m_X1 = XUtility::dateAndTimeToSeconds(QDate(2015, 1, 4), QTime(10, 30, 0));
    options.m_ExtraText = QStringLiteral("Nitrate");
    options.m_Unit = QStringLiteral("mg/L");
    NWQMC_Model model;
    model.populate(&first, &options, true);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("S-1"));
    QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("First"));
    QCOMPARE(model.data(model.index(0, 2)).toString(), QStringLiteral("Nitrate"));
    // Column 3 shows m_DateValue in 'g' format with 12 significant digits.
    QCOMPARE(model.data(model.index(0, 3)).toString(), QString::number(options.m_X0, 'g', 12));
    // Column 4 shows the date and time as MM/dd/yyyy hh:mm:ss.
    QCOMPARE(model.data(model.index(0, 4)).toString(), QStringLiteral("01/01/2015 10:30:00"));
    // Row 1 is the 4 January record, so its value reads "4".
    QCOMPARE(model.data(model.index(1, 5)).toString(), QStringLiteral("4"));
    QCOMPARE(model.data(model.index(1, 6)).toString(), QStringLiteral("mg/L"));
    QCOMPARE(model.data(model.index(1, 8)).toString(), QStringLiteral("Dissolved"));
    QCOMPARE(model.data(model.index(1, 14)).toString(), QStringLiteral("Surface"));
    // A second series appends; clearing starts over.
    NWQMCTimeSeries second(QStringLiteral("S-2"), QStringLiteral("Second"));
    second.m_Records << record(QDate(2015, 1, 2), 7.0, "mg/L", "Nitrate");
    // With false, rows are appended after the existing two. With true, the model is cleared first
    // and holds only the second series' one row.
    model.populate(&second, &options, false);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.data(model.index(2, 0)).toString(), QStringLiteral("S-2"));
    model.populate(&second, &options, true);
    QCOMPARE(model.rowCount(), 1);
}

void TestWQPResults::modelValueTexts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // Values show at most three decimals with trailing zeros dropped: 0.0001234 rounds to "0" and
    // 12.34567 to "12.346".
    QTest::newRow("small") << 0.0001234 << "0";
    QTest::newRow("three decimals") << 12.34567 << "12.346";
    QTest::newRow("large") << 123456.7891 << "123456.789";
    QTest::newRow("negative") << -0.5 << "-0.5";
}

void TestWQPResults::modelValueTexts()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    NWQMCTimeSeries series(QStringLiteral("S-1"), QStringLiteral("First"));
    NWQMCTimeSeriesRecord record;
    record.m_Date = QDate(2015, 1, 1);
    record.m_Time = QTime(0, 0);
    record.m_Value = value;
    record.m_Unit = QStringLiteral("ug/L");
    series.m_Records << record;
    chartOptions options;
    options.m_X0 = 0.0;
    // A window this wide keeps the single record.
    options.m_X1 = 1e12;
    // The record's characteristic name is also empty, and the single row is still expected in the
    // model.
    options.m_ExtraText = QString();
    options.m_Unit = QStringLiteral("ug/L");
    NWQMC_Model model;
    model.populate(&series, &options, true);
    // Column 5 holds the value text under test.
    QCOMPARE(model.data(model.index(0, 5)).toString(), text);
}

QTEST_MAIN(TestWQPResults)
#include "tst_wqpresults.moc"
