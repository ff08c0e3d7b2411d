// The production, well-quality, flow and surface-water quality retrievers through the real SOAP
// path, as one table of their page layouts, page limits, progress texts, cache keys, tables and block
// versions; the reading of their older cached records and of the quality text fields.
#include "support/DevService.h"
#include "support/RecordingProgressBar.h"
#include "support/SqliteFile.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "service/DBGWProductionData.h"
#include "service/DBGWQData.h"
#include "service/DBSWFlowData.h"
#include "service/DBSWQData.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceSettings.h"

#include <QDataStream>
#include <QTest>

#include <memory>

namespace {

// The kinds of retriever. The values index pageOperation's names and select the cases of
// serverLinesSql and runSeries, so their order must stay the same.
enum Kind { Production, WellQuality, Flow, StationQuality };

// Record fields as text, in the order of the record: numbers in decimal, values with four decimals,
// times as the server's date-time text.
QString number(double value)
{
    // Four decimals, as printf('%.4f') gives in serverLinesSql, so retrieved doubles and server
    // values compare as text.
    return QString::number(value, 'f', 4);
}

QString serverTime(double milliseconds)
{
    // Record times count milliseconds from 1900-01-01 00:00 UTC; 86400000 gives "1900-01-02
    // 00:00:00", the text that the server date columns are compared against.
    return QDateTime(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC)
        .addMSecs(static_cast<qint64>(milliseconds))
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString line(const GWProductionRecord& r)
{
    // Fields follow the column order of the Production query in serverLinesSql.
    return QStringList{QString::number(r.WellProductionID), QString::number(r.AuxCode), number(r.ProductionVolume),
                       serverTime(r.StartDateTime), serverTime(r.EndDateTime), QString::number(r.IsDubious),
                       QString::number(r.MeasurementMethodID), QString::number(r.DataTrackingID), r.Comments,
                       QString::number(r.DataProviderID)}
        .join(QLatin1Char('\t'));
}

QString line(const GWQRecord& r)
{
    // Reserved lines up with the constant 0 in the query; the well quality line also carries
    // SampleDepth and DataProviderID.
    return QStringList{QString::number(r.SampleResultID), QString::number(r.Reserved), QString::number(r.AnalyteID),
                       QString::number(r.IsDubious), QString::number(r.QualifierID),
                       QString::number(r.AnalysisTypeID), number(r.Result), serverTime(r.MeasurementDateTime),
                       number(r.DetectionLimit), number(r.SampleDepth), QString::number(r.AuxCode), r.DocNo,
                       r.DataTrackingID, r.Comments, r.MeasurementMethod, QString::number(r.DataProviderID)}
        .join(QLatin1Char('\t'));
}

QString line(const FlowRecord& r)
{
    // Fields follow the Flow query; MeasuredFlowValue gets four decimals and the unit id comes
    // last.
    return QStringList{QString::number(r.FlowID), QString::number(r.FlowTypeID), QString::number(r.MeasurementTypeID),
                       QString::number(r.IsDubious), number(r.FlowValue), serverTime(r.MeasurementDateTime),
                       r.DataTrackingID, r.DocNo, r.Comments, number(r.MeasuredFlowValue),
                       QString::number(r.MeasurementUnitID)}
        .join(QLatin1Char('\t'));
}

QString line(const SWQRecord& r)
{
    // As the well quality line, minus SampleDepth and DataProviderID.
    return QStringList{QString::number(r.SampleResultID), QString::number(r.Reserved), QString::number(r.AnalyteID),
                       QString::number(r.IsDubious), QString::number(r.QualifierID),
                       QString::number(r.AnalysisTypeID), number(r.Result), serverTime(r.MeasurementDateTime),
                       number(r.DetectionLimit), QString::number(r.AuxCode), r.DocNo, r.DataTrackingID, r.Comments,
                       r.MeasurementMethod}
        .join(QLatin1Char('\t'));
}

template <typename Record>
QStringList linesOf(const QList<Record*>& records)
{
    // One line per record, in the retriever's order, which is compared with SQL rows sorted by
    // date and then id.
    QStringList lines;
    for (const Record* record : records)
        lines.append(line(*record));
    return lines;
}

// The same lines straight from the server's tables (a missing value is -999999).
QString serverLinesSql(int kind, int id, int analyte)
{
    // coalesce gives the values the expected lines carry for null columns: -999999 for a missing
    // result or depth, 0 for a missing detection limit and empty text for missing strings.
    switch (kind) {
    case Production:
        return QStringLiteral("select WellProductionID, AuxCode, printf('%.4f', ProductionVolume), StartDateTime,"
                              " EndDateTime, IsDubious, MeasurementMethodID, DataTrackingID, coalesce(Comments, ''),"
                              " DataProviderID from WellProduction where WellID = %1"
                              " order by StartDateTime, WellProductionID")
            .arg(id);
    case WellQuality:
        return QStringLiteral("select r.SampleResultID, 0, r.AnalyteID, r.IsDubious, r.ResultQualifierID,"
                              " r.AnalysisTypeID, printf('%.4f', coalesce(r.ConvertedResultValue, -999999)),"
                              " s.SampleDate, printf('%.4f', coalesce(r.ConvertedDetectionLimit, 0)),"
                              " printf('%.4f', coalesce(s.SampleDepth, -999999)), r.AuxCode, coalesce(s.DocNo, ''),"
                              " coalesce(s.DataTrackingID, ''), coalesce(s.Comments, ''), r.MeasurementMethodID,"
                              " r.DataProviderID from Sample s join SampleResult r on r.SampleID = s.SampleID"
                              " where s.WellID = %1 and r.AnalyteID = %2 order by s.SampleDate, r.SampleResultID")
            .arg(id)
            .arg(analyte);
    case Flow:
        return QStringLiteral("select FlowID, FlowTypeID, MeasurementTypeID, IsDubious, printf('%.4f', FlowValue),"
                              " MeasurementDateTime, coalesce(DataTrackingID, ''), coalesce(DocNo, ''),"
                              " coalesce(Comments, ''), printf('%.4f', MeasuredFlowValue), MeasurementUnitID"
                              " from Flow where SWStationID = %1 order by MeasurementDateTime, FlowID")
            .arg(id);
    // The default case serves StationQuality, read from SWSample and SWSampleResult by station.
    default:
        return QStringLiteral("select r.ID, 0, r.AnalyteID, r.IsDubious, r.ResultQualifierID, r.AnalysisTypeID,"
                              " printf('%.4f', coalesce(r.ConvertedResultValue, -999999)), s.SampleDate,"
                              " printf('%.4f', coalesce(r.ConvertedDetectionLimit, 0)), r.AuxCode,"
                              " coalesce(s.DocNo, ''), coalesce(s.DataTrackingID, ''), coalesce(s.Comments, ''),"
                              " r.MeasurementMethodID from SWSample s join SWSampleResult r on r.SWSampleID = s.ID"
                              " where s.SWStationID = %1 and r.AnalyteID = %2 order by s.SampleDate, r.ID")
            .arg(id)
            .arg(analyte);
    }
}

// What a run left: status, records as lines, key, page size.
struct Outcome
{
    // status is the retriever's m_Status, and pageSize is its records per page.
    int status = 0;
    QStringList lines;
    QString key;
    int pageSize = 0;
};

template <typename Retriever>
Outcome finish(Retriever& retriever)
{
    // run completes the whole download or cache read before returning, so the members are read
    // straight after.
    retriever.run();
    return {retriever.m_Status, linesOf(retriever.m_Records), retriever.m_CacheKey, retriever.m_PageSize};
}

Outcome runSeries(int kind, int id, int analyte)
{
    // Each kind is built with fixed extra constructor arguments. The analyte is passed only to the
    // two quality kinds.
    switch (kind) {
    case Production: {
        DBGWProductionData retriever(id, 121);
        return finish(retriever);
    }
    case WellQuality: {
        DBGWQData retriever(id, analyte, 85);
        return finish(retriever);
    }
    case Flow: {
        DBSWFlowData retriever(id, 120, 120);
        return finish(retriever);
    }
    default: {
        DBSWQData retriever(id, analyte, -1);
        return finish(retriever);
    }
    }
}

const char* pageOperation(int kind)
{
    // Names are listed in the order of Kind.
    static const char* const names[] = {"GetGWPRecordsGZip2", "GetGWQRecordsGZip2", "GetSWFlowRecordsGZip",
                                        "GetSWQRecordsGZip2"};
    return names[kind];
}

// One inflated quality page of a single record with the text field.
QByteArray qualityPage(bool well, const QByteArray& texts)
{
    // Builds one page in the stream layout readPage decodes, little-endian. A well page has an
    // extra double, the depth 120.0, after 2.5. The tests read 2.5 back as the result and 3.6e12
    // as the time, and the text bytes are written as a QByteArray with its 32-bit length in front.
    QByteArray page;
    QDataStream out(&page, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << qint32(5) << qint32(0) << qint32(1) << 2.5;
    if (well)
        out << 120.0;
    out << 3.6e12 << 0.5 << qint32(7) << qint32(2) << texts;
    return page;
}

} // namespace

class TestSeriesRetrievers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void seriesThroughTheService_data();
    void seriesThroughTheService();
    void blocksOfOneItemLiveApart();
    void failedProductionDownloadLogsNothing();
    void olderQualityRecords_data();
    void olderQualityRecords();
    void olderStationQualityRecords_data();
    void olderStationQualityRecords();
    void qualityTextParts_data();
    void qualityTextParts();

private:
    // The DemoValley database file that the service reads the series from.
    QString valley() const { return m_Service.databaseFile(QStringLiteral("DemoValley")); }
    QStringList keys(const QString& table) const
    {
        // Every GuidKey of the table, with no filter.
        return m_App->m_Cache->selectColumn(QStringLiteral("GuidKey"), table, QString());
    }
    int requests(const char* operation, const QString& text) const
    {
        // Requests of the operation among those the service logged as receiving the text; these
        // tallies grow over the whole run.
        return m_Service.operationsReceiving(text).count(QLatin1String(operation));
    }

    DevService m_Service;
    std::unique_ptr<GAppData> m_App;
    QWidget m_Window;
    std::unique_ptr<RecordingProgressBar> m_Bar;
    // Retry waits requested by ServiceAttempt, recorded instead of slept.
    QList<int> m_Waits;
};

void TestSeriesRetrievers::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Service.connectProgram());
    // Replaces the wait with a recorder, so retries return at once and their delays can be
    // checked.
    ServiceAttempt::setWait([this](int ms) { m_Waits.append(ms); });
    m_App = std::make_unique<GAppData>();
    // The database name appears in every cache key, as their DemoValley_ prefix shows.
    m_App->m_DatabaseName = "DemoValley";
}

void TestSeriesRetrievers::init()
{
    // Each row starts with no waits, no faults and empty series tables, so the first run must
    // download.
    m_Waits.clear();
    QVERIFY(m_Service.injectFault(QStringLiteral("clear")));
    for (const char* table : {"GWP", "GWQ", "FLOW", "SWQ"})
        QVERIFY(m_App->m_Cache->deleteAllRows(QLatin1String(table)));
    // A new hidden bar per row counts only that row's progress events and steps.
    m_Bar = std::make_unique<RecordingProgressBar>(&m_Window);
    m_Bar->setVisible(false);
    m_App->m_ProgressBar = m_Bar.get();
}

void TestSeriesRetrievers::cleanupTestCase()
{
    // The bar is detached from the app before it is destroyed; then the default wait and settings
    // are put back.
    m_App->m_ProgressBar = nullptr;
    m_Bar.reset();
    m_App.reset();
    ServiceAttempt::setWait(ServiceAttempt::Wait());
    ServiceSettings::restoreDefaults();
}

void TestSeriesRetrievers::seriesThroughTheService_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("analyte");
    QTest::addColumn<int>("pageLimit");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("secondMessage");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("blockVersion");
    // serverChange is SQL whose %1 takes a timestamp; it sets the site's last-update time on the
    // server.
    QTest::addColumn<QString>("serverChange");

    // Well 6 has 2001 records and the limit is 2000, so the download takes two pages and shows
    // progress messages. Single-page rows leave both messages empty.
    QTest::newRow("production, 2001 daily periods")
        << int(Production) << 6 << 0 << 2000 << "Downloading groundwater production data..." << "Well ID 6: " << "GWP"
        << "DemoValley_DBGWProductionData_6" << "1.01" << "update Well set LastUpdateGWP = '%1' where WellID = 6";
    QTest::newRow("production, monthly") << int(Production) << 2 << 0 << 2000 << "" << "" << "GWP"
                                         << "DemoValley_DBGWProductionData_2" << "1.01"
                                         << "update Well set LastUpdateGWP = '%1' where WellID = 2";
    QTest::newRow("well quality, 1001 nitrate results")
        << int(WellQuality) << 12 << 25 << 1000 << "Downloading data..." << "Well ID 12: " << "GWQ"
        << "DemoValley_DBGWQData_12_25" << "1.0" << "update Well set LastUpdateGWQ = '%1' where WellID = 12";
    QTest::newRow("well quality, arsenic below detection, sample depths")
        << int(WellQuality) << 18 << 12 << 1000 << "" << "" << "GWQ" << "DemoValley_DBGWQData_18_12" << "1.0"
        << "update Well set LastUpdateGWQ = '%1' where WellID = 18";
    QTest::newRow("flow, 1001 days") << int(Flow) << 2 << 0 << 1000 << "Downloading flow data..." << "Station ID 2: "
                                     << "FLOW" << "DemoValley_DBSWFlowData_2" << "1.01"
                                     << "update SWStation set LastUpdateFlow = '%1' where SWStationID = 2";
    QTest::newRow("flow, five years") << int(Flow) << 1 << 0 << 1000 << "Downloading flow data..."
                                      << "Station ID 1: " << "FLOW" << "DemoValley_DBSWFlowData_1" << "1.01"
                                      << "update SWStation set LastUpdateFlow = '%1' where SWStationID = 1";
    // Station quality keys begin DemoValley_DBGWQData like well quality keys; the two are kept
    // apart by table.
    QTest::newRow("station quality, 1001 conductance values")
        << int(StationQuality) << 3 << 13 << 1000 << "Downloading data..." << "Station ID 3: " << "SWQ"
        << "DemoValley_DBGWQData_3_13" << "1.0" << "update SWStation set LastUpdateSWQ = '%1' where SWStationID = 3";
    QTest::newRow("station quality, monthly sodium")
        << int(StationQuality) << 1 << 36 << 1000 << "" << "" << "SWQ" << "DemoValley_DBGWQData_1_36" << "1.0"
        << "update SWStation set LastUpdateSWQ = '%1' where SWStationID = 1";
}

void TestSeriesRetrievers::seriesThroughTheService()
{
    QFETCH(int, kind);
    QFETCH(int, id);
    QFETCH(int, analyte);
    QFETCH(int, pageLimit);
    QFETCH(QString, message);
    QFETCH(QString, secondMessage);
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(QString, blockVersion);
    QFETCH(QString, serverChange);

    const QStringList expected = SqliteFile::rows(valley(), serverLinesSql(kind, id, analyte));
    QVERIFY(!expected.isEmpty());
    const int total = expected.size();
    // Ceiling division: (2001 + 1999) / 2000 = 2 pages for well 6's production.
    const int pages = (total + pageLimit - 1) / pageLimit;
    // A progress message is expected exactly when there is more than one page.
    QCOMPARE(pages > 1, !message.isEmpty());
    // The page requests of a complete download: pages of the limit from record 0, the last one asking
    // only for the records still missing.
    const QString ids = kind == Production || kind == Flow ? QString::number(id)
                                                            : QStringLiteral("%1 %2").arg(id).arg(analyte);
    QStringList pageTexts;
    for (int start = 0; start < total; start += pageLimit)
        pageTexts << QStringLiteral("%1 %2 %3").arg(ids).arg(start).arg(qMin(pageLimit, total - start));
    auto countRequests = [&]() {
        QList<int> counts;
        for (const QString& text : pageTexts)
            counts << requests(pageOperation(kind), text);
        return counts;
    };
    auto plusOne = [](QList<int> counts) {
        for (int& c : counts)
            ++c;
        return counts;
    };

    // Counts are taken before each run because the server's tallies carry over from earlier rows
    // and runs.
    QList<int> before = countRequests();
    const Outcome first = runSeries(kind, id, analyte);
    QCOMPARE(first.status, 5);
    QCOMPARE(first.key, key);
    // The reported page size is the limit, or the total when there are fewer records.
    QCOMPARE(first.pageSize, qMin(total, pageLimit));
    QCOMPARE(first.lines, expected);
    QCOMPARE(countRequests(), plusOne(before));
    // A multi-page download shows both messages, starts the second progress at 0 of pages, steps
    // once per page and ends hidden. A single page leaves the bar untouched.
    if (pages > 1) {
        QCOMPARE(m_Bar->message(), message);
        QCOMPARE(m_Bar->secondMessage(), secondMessage);
        QVERIFY(m_Bar->events.contains(QStringLiteral("second 0/%1").arg(pages)));
        QCOMPARE(m_Bar->steps, pages);
        QVERIFY(m_Bar->isHidden());
    } else {
        QVERIFY(m_Bar->events.isEmpty());
    }

    // One block under the key in the class's table, with the class's block version.
    for (const char* other : {"GWL", "GWP", "GWQ", "FLOW", "SWQ"})
        QCOMPARE(keys(QLatin1String(other)), table == QLatin1String(other) ? QStringList{key} : QStringList());
    QByteArray block;
    QVERIFY(m_App->m_Cache->getBlob(block, key, table));
    QDataStream in(block);
    // The block is a Qt 4.6 stream that starts with its block version string.
    in.setVersion(QDataStream::Qt_4_6);
    QString version;
    in >> version;
    QCOMPARE(version, blockVersion);

    // Reused while the server reports no later change; downloaded again after one.
    before = countRequests();
    const Outcome reused = runSeries(kind, id, analyte);
    QCOMPARE(reused.status, 5);
    QCOMPARE(reused.lines, expected);
    // The reused run asks for no page.
    QCOMPARE(countRequests(), before);
    // A last-update time an hour after now is later than the block's save time, so the next run
    // must download every page again.
    QVERIFY(SqliteFile::exec(valley(), serverChange.arg(QDateTime::currentDateTime().addSecs(3600).toString(
                                           QStringLiteral("yyyy-MM-dd HH:mm:ss")))));
    const Outcome again = runSeries(kind, id, analyte);
    QCOMPARE(again.status, 5);
    QCOMPARE(again.lines, expected);
    QCOMPARE(countRequests(), plusOne(before));
}

void TestSeriesRetrievers::blocksOfOneItemLiveApart()
{
    // Two analytes at one well, two keys; the same key text for a well and a station lives in two tables.
    QCOMPARE(runSeries(WellQuality, 3, 4).status, 5);
    QCOMPARE(runSeries(WellQuality, 3, 5).status, 5);
    QCOMPARE(runSeries(StationQuality, 3, 4).status, 5);
    QCOMPARE(runSeries(Flow, 3, 0).status, 5);
    QCOMPARE(keys(QStringLiteral("GWQ")),
             (QStringList{QStringLiteral("DemoValley_DBGWQData_3_4"), QStringLiteral("DemoValley_DBGWQData_3_5")}));
    QCOMPARE(keys(QStringLiteral("SWQ")), QStringList{QStringLiteral("DemoValley_DBGWQData_3_4")});
    QCOMPARE(keys(QStringLiteral("FLOW")), QStringList{QStringLiteral("DemoValley_DBSWFlowData_3")});

    // These retrievers never run; the store and key are set by hand so loadFromCache reads the
    // block directly.
    DBGWQData well(3, 4, 85);
    well.m_CacheStore = m_App->m_Cache;
    well.m_CacheKey = QStringLiteral("DemoValley_DBGWQData_3_4");
    DBSWQData station(3, 4, -1);
    station.m_CacheStore = m_App->m_Cache;
    station.m_CacheKey = well.m_CacheKey;
    // loadFromCache returns the block's saved time, which is later than noTime only when a block
    // was found.
    QVERIFY(well.loadFromCache() > dataRetriever::noTime());
    QVERIFY(station.loadFromCache() > dataRetriever::noTime());
    // 30 and 120 records show that each retriever reads the block from its own table under the
    // same key.
    QCOMPARE(well.m_Records.size(), 30);
    QCOMPARE(station.m_Records.size(), 120);
}

void TestSeriesRetrievers::failedProductionDownloadLogsNothing()
{
    // The database whose RunTimeLog receives logged failures.
    const QString master = m_Service.databaseFile(QStringLiteral("Quorvel"));
    const QStringList logBefore = SqliteFile::rows(master, QStringLiteral("select LogID from RunTimeLog"));
    // All three attempts fail, with two 1000 ms waits between them.
    QVERIFY(m_Service.injectFault(QStringLiteral("GetGWPRecordsGZip2 fail 3")));
    const Outcome failed = runSeries(Production, 2, 0);
    // Status 4 after the failure. Nothing is cached and no log row is added.
    QCOMPARE(failed.status, 4);
    QVERIFY(failed.lines.isEmpty());
    QCOMPARE(m_Waits, (QList<int>{1000, 1000}));
    QVERIFY(keys(QStringLiteral("GWP")).isEmpty());
    QCOMPARE(SqliteFile::rows(master, QStringLiteral("select LogID from RunTimeLog")), logBefore);

    // The quality retriever of wells logs its failures.
    QVERIFY(m_Service.injectFault(QStringLiteral("GetGWQRecordsGZip2 fail 3")));
    // The well quality retriever writes one log row with its failure message.
    QCOMPARE(runSeries(WellQuality, 3, 4).status, 4);
    QCOMPARE(SqliteFile::rows(master, QStringLiteral("select count(*) from RunTimeLog where LogMessage ="
                                                     " 'QVX: DBGWQData::getAllFields failed: #3'")),
             QStringList{QStringLiteral("1")});
}

void TestSeriesRetrievers::olderQualityRecords_data()
{
    // Each row names a record layout and what the reader fills in for absent fields: depth -999999
    // before 1.01, method "1" before 1.02 and provider -1 before 1.03.
    QTest::addColumn<QString>("version");
    QTest::addColumn<double>("depth");
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("provider");
    QTest::newRow("1.0") << "1.0" << -999999.0 << "1" << -1;
    QTest::newRow("1.01") << "1.01" << 85.0 << "1" << -1;
    QTest::newRow("1.02") << "1.02" << 85.0 << "3" << -1;
    QTest::newRow("1.03") << "1.03" << 85.0 << "3" << 2;
    QTest::newRow("1.04") << "1.04" << 85.0 << "3" << 2;
}

void TestSeriesRetrievers::olderQualityRecords()
{
    QFETCH(QString, version);
    QFETCH(double, depth);
    QFETCH(QString, method);
    QFETCH(int, provider);

    // A block of block version "1.0" (accepted) holding one record of the older layout.
    const double v = version.toDouble();
    QByteArray block;
    {
        QDataStream out(&block, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_6);
        const QDateTime saved(QDate(2024, 2, 1), QTime(8, 0));
        // The header holds block version "1.0", the saved time and a record count of 1. Then comes
        // the record with its own layout version and fields, among them id 41, analyte 10, result
        // 4.25 and time 3.6e12.
        out << QStringLiteral("1.0") << saved << quint32(1) << version << qint32(41) << qint32(0) << qint32(10)
            << qint32(1) << qint32(2) << qint32(2) << 4.25 << 3.6e12;
        if (v >= 1.01)
            out << 85.0;
        out << 0.05 << qint32(6) << QStringLiteral("LAB-1") << QStringLiteral("DT-0001") << QStringLiteral("note");
        if (v >= 1.02)
            out << QStringLiteral("3");
        if (v >= 1.03)
            out << qint32(2);
        // Layout 1.04 adds a flag that is read into NeedAttention.
        if (v >= 1.04)
            out << qint32(1);
    }
    const QString key = QStringLiteral("DemoValley_DBGWQData_9_10");
    QVERIFY(m_App->m_Cache->putBlob(key, block, QStringLiteral("GWQ")));
    DBGWQData quality(9, 10, 85);
    quality.m_CacheStore = m_App->m_Cache;
    quality.m_CacheKey = key;
    // loadFromCache returns the saved time from the header.
    QCOMPARE(quality.loadFromCache(), QDateTime(QDate(2024, 2, 1), QTime(8, 0)));
    QCOMPARE(quality.m_Records.size(), 1);
    const GWQRecord& r = *quality.m_Records.first();
    // Whatever layout was stored, the record is read up to version 1.04.
    QCOMPARE(r.Version, QStringLiteral("1.04"));
    QCOMPARE(r.NeedAttention, v >= 1.04 ? 1 : 0);
    QCOMPARE(r.SampleResultID, 41);
    QCOMPARE(r.AnalyteID, 10);
    QCOMPARE(r.Result, 4.25);
    QCOMPARE(r.SampleDepth, depth);
    QCOMPARE(r.DetectionLimit, 0.05);
    QCOMPARE(r.AuxCode, 6);
    QCOMPARE(r.Comments, QStringLiteral("note"));
    QCOMPARE(r.MeasurementMethod, method);
    QCOMPARE(r.DataProviderID, provider);
}

void TestSeriesRetrievers::olderStationQualityRecords_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("method");
    QTest::newRow("1.0") << "1.0" << "1";
    QTest::newRow("1.01") << "1.01" << "3";
}

void TestSeriesRetrievers::olderStationQualityRecords()
{
    QFETCH(QString, version);
    QFETCH(QString, method);

    // A block of block version "1.0" holding two station records of the older layout: the second
    // shows that the first was read to its end.
    QByteArray block;
    {
        QDataStream out(&block, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_6);
        // The header counts two records, so a misread first record would spoil the second.
        out << QStringLiteral("1.0") << QDateTime(QDate(2024, 2, 1), QTime(8, 0)) << quint32(2);
        for (qint32 id : { 52, 53 }) {
            out << version << id << qint32(7) << qint32(13) << qint32(1) << qint32(2) << qint32(3) << 2.5 << 3.6e12
                << 0.01 << qint32(1) << QStringLiteral("SW-9") << QStringLiteral("DT-0002") << QStringLiteral("bank");
            // Layout 1.01 adds the method text; for 1.0 the reader supplies "1".
            if (version != QLatin1String("1.0"))
                out << QStringLiteral("3");
        }
    }
    const QString key = QStringLiteral("DemoValley_DBSWQData_9_13");
    QVERIFY(m_App->m_Cache->putBlob(key, block, QStringLiteral("SWQ")));
    DBSWQData quality(9, 13, -1);
    quality.m_CacheStore = m_App->m_Cache;
    quality.m_CacheKey = key;
    QCOMPARE(quality.loadFromCache(), QDateTime(QDate(2024, 2, 1), QTime(8, 0)));
    QCOMPARE(quality.m_Records.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const SWQRecord& r = *quality.m_Records.at(i);
        // Both records are read up to version 1.01.
        QCOMPARE(r.Version, QStringLiteral("1.01"));
        QCOMPARE(r.SampleResultID, 52 + i);
        QCOMPARE(r.Reserved, 7);
        QCOMPARE(r.AnalyteID, 13);
        QCOMPARE(r.IsDubious, 1);
        QCOMPARE(r.QualifierID, 2);
        QCOMPARE(r.AnalysisTypeID, 3);
        QCOMPARE(r.Result, 2.5);
        QCOMPARE(r.MeasurementDateTime, 3.6e12);
        QCOMPARE(r.DetectionLimit, 0.01);
        QCOMPARE(r.AuxCode, 1);
        QCOMPARE((QStringList{r.DocNo, r.DataTrackingID, r.Comments}),
                 (QStringList{"SW-9", "DT-0002", "bank"}));
        QCOMPARE(r.MeasurementMethod, method);
    }
}

void TestSeriesRetrievers::qualityTextParts_data()
{
    // The texts are TAB-separated: DocNo, DataTrackingID, Comments, MeasurementMethod and, for
    // wells, DataProviderID. A missing method becomes "1" and a missing well provider becomes -1.
    // The station rows' provider is never checked.
    QTest::addColumn<bool>("well");
    QTest::addColumn<QByteArray>("texts");
    QTest::addColumn<QStringList>("parts");  // DocNo, DataTrackingID, Comments, MeasurementMethod
    QTest::addColumn<int>("provider");

    QTest::newRow("well, all five parts") << true << QByteArray("LAB-1\tDT-0001\tok\t2\t7")
                                          << QStringList{"LAB-1", "DT-0001", "ok", "2"} << 7;
    QTest::newRow("well, three parts") << true << QByteArray("LAB-1\tDT-0001\tok")
                                       << QStringList{"LAB-1", "DT-0001", "ok", "1"} << -1;
    // An empty part between two TABs stays an empty string, and later parts keep their places.
    QTest::newRow("well, two TABs in a row") << true << QByteArray("LAB-1\t\tok\t2\t3")
                                             << QStringList{"LAB-1", "", "ok", "2"} << 3;
    QTest::newRow("well, no text") << true << QByteArray() << QStringList{"", "", "", "1"} << -1;
    QTest::newRow("station, two parts") << false << QByteArray("SW-9\tDT-0002")
                                        << QStringList{"SW-9", "DT-0002", "", "1"} << 0;
    QTest::newRow("station, four parts") << false << QByteArray("SW-9\tDT-0002\tbank\t3")
                                         << QStringList{"SW-9", "DT-0002", "bank", "3"} << 0;
    // The UTF-8 bytes come back as the same text.
    QTest::newRow("station, UTF-8") << false << QByteArray("SW-9\t\t\xc2\xb1" "5 %\t2")
                                    << QStringList{"SW-9", "", QStringLiteral("\u00b15 %"), "2"} << 0;
}

void TestSeriesRetrievers::qualityTextParts()
{
    QFETCH(bool, well);
    QFETCH(QByteArray, texts);
    QFETCH(QStringList, parts);
    QFETCH(int, provider);

    int added = 0;
    if (well) {
        QList<GWQRecord*> records;
        // readPage reports the records it added. The analyte 10 is passed in and is not in the
        // page. The caller owns the records and frees them with qDeleteAll.
        QVERIFY(DBGWQData::readPage(qualityPage(true, texts), 10, records, added));
        QCOMPARE(added, 1);
        const GWQRecord& r = *records.first();
        QCOMPARE((QStringList{r.DocNo, r.DataTrackingID, r.Comments, r.MeasurementMethod}), parts);
        QCOMPARE(r.DataProviderID, provider);
        // The depth comes from the extra double of a well page.
        QCOMPARE(r.SampleDepth, 120.0);
        QCOMPARE(r.AnalyteID, 10);
        QCOMPARE(r.Reserved, 0);
        qDeleteAll(records);
    } else {
        QList<SWQRecord*> records;
        QVERIFY(DBSWQData::readPage(qualityPage(false, texts), 13, records, added));
        QCOMPARE(added, 1);
        const SWQRecord& r = *records.first();
        QCOMPARE((QStringList{r.DocNo, r.DataTrackingID, r.Comments, r.MeasurementMethod}), parts);
        QCOMPARE(r.Result, 2.5);
        QCOMPARE(r.MeasurementDateTime, 3.6e12);
        QCOMPARE(r.AnalyteID, 13);
        qDeleteAll(records);
    }
}

QTEST_MAIN(TestSeriesRetrievers)
#include "tst_seriesretrievers.moc"
