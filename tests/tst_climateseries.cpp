// The climate and GeoTracker series retrievers through the real SOAP path: the climate values with
// their cached block and drop rule, the GeoTracker levels with their elevation and datum, and the
// GeoTracker results.
#include "support/DevService.h"
#include "support/RecordingProgressBar.h"
#include "support/SqliteFile.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "service/DBCDTimeSeriesData.h"
#include "service/DBGTGWLElevationData.h"
#include "service/DBGTGWQData.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceSettings.h"

#include <QDataStream>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Reads a record time as milliseconds after 1900-01-01 UTC and formats it the way the server's
// rows are written. For example, 86400000 gives 1900-01-02 00:00:00.
QString serverTime(double milliseconds)
{
    return QDateTime(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC)
        .addMSecs(static_cast<qint64>(milliseconds))
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString line(const CDTimeSeriesRecord& r)
{
    // The fields, number formats and tab separators mirror the columns of climateSql, so
    // downloaded records and the server's rows compare as plain strings.
    return QStringList{QString::number(r.StationID), QString::number(r.DataTypeID), QString::number(r.AuxCode),
                       QString::number(r.Value, 'f', 2), QString::fromUtf8(r.MeasurementFlag),
                       QString::fromUtf8(r.QualityFlag), QString::number(r.AuxFlag),
                       QString::number(r.DataTrackingID), serverTime(r.MeasurementDateTime)}
        .join(QLatin1Char('\t'));
}

QStringList linesOf(const QList<CDTimeSeriesRecord*>& records)
{
    QStringList lines;
    for (const CDTimeSeriesRecord* r : records)
        lines << line(*r);
    return lines;
}

// The climate lines of the server's table; kept: the condition on d of the values the program keeps.
QString climateSql(int station, int type, const QString& kept = QStringLiteral("1"))
{
    // Concatenated, since the printf formats hold what QString::arg would read as its markers.
    return QStringLiteral("select d.StationID, d.DataTypeID, d.AuxCode, printf('%.2f', d.Value), upper(d.MeasurementFlag),"
                          " upper(d.QualityFlag), d.AuxFlag, d.DataTrackingID,"
                          " printf('%04d-%02d-%02d 00:00:00', d.[YEAR], d.[MONTH], d.[Day]) from [Data] d"
                          " where d.StationID = ")
        + QString::number(station) + QStringLiteral(" and d.DataTypeID = ") + QString::number(type)
        + QStringLiteral(" and (") + kept + QStringLiteral(") order by d.[YEAR], d.[MONTH], d.[Day]");
}

// One inflated GeoTracker level page of a single record.
QByteArray levelPage(double ground, double riser, double depth, const QByteArray& datum)
{
    // Little-endian, in the field order readPage takes: well id, ground elevation, riser height,
    // depth to water, measurement time, survey date, datum, activity and tracking id.
    QByteArray page;
    QDataStream out(&page, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // Each QByteArray is written with its length before its bytes, and the tracking id's four
    // bytes close the record.
    out << qint32(7001) << ground << riser << depth << 3.6e12 << 3.5e12 << datum << QByteArray("Static") << qint32(3);
    return page;
}

} // namespace

// One DevService and one GAppData serve the whole run. Edits made to the server's databases are
// never undone, so later tests see the flags, update times and inserted values of earlier ones.
class TestClimateSeries : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void climateValuesAndTheirBlock();
    void climateDropRule_data();
    void climateDropRule();
    void climatePages_data();
    void climatePages();
    void failedClimateCountCachesNothing();
    void geoTrackerLevels();
    void geoTrackerLevelCounts();
    void geoTrackerElevation();
    void verticalDatum_data();
    void verticalDatum();
    void geoTrackerResults();
    void geoTrackerResultFailures();

private:
    QString climate() const { return m_Service.databaseFile(QStringLiteral("Climate")); }
    QString geoTracker() const { return m_Service.databaseFile(QStringLiteral("geotracker3")); }
    QStringList keys() const
    {
        // The GuidKey of every WeatherData row, that is, every climate block in the cache.
        return m_App->m_Cache->selectColumn(QStringLiteral("GuidKey"), QStringLiteral("WeatherData"), QString());
    }
    int requests(const char* operation, const QString& text) const
    {
        // Counts requests of this operation whose arguments contained text. The counts grow over
        // the whole run, so a test whose text can recur takes a count first and compares against
        // it.
        return m_Service.operationsReceiving(text).count(QLatin1String(operation));
    }
    QString runTimeLog(const QString& message) const
    {
        // Counts RunTimeLog rows of the service's Quorvel database that hold exactly this message,
        // returned as text.
        return SqliteFile::rows(m_Service.databaseFile(QStringLiteral("Quorvel")),
                                QStringLiteral("select count(*) from RunTimeLog where LogMessage = '%1'").arg(message))
            .value(0);
    }

    DevService m_Service;
    std::unique_ptr<GAppData> m_App;
    QWidget m_Window;
    std::unique_ptr<RecordingProgressBar> m_Bar;
    // Every wait a retry asked for, in milliseconds, instead of real sleeping.
    QList<int> m_Waits;
};

void TestClimateSeries::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Service.connectProgram());
    // Retries record their delays rather than sleeping, so failure tests finish at once and can
    // check the delays.
    ServiceAttempt::setWait([this](int ms) { m_Waits.append(ms); });
    m_App = std::make_unique<GAppData>();
    // The database name begins every cache key, as DemoValley_DBCDTimeSeriesData_3_1 shows.
    m_App->m_DatabaseName = "DemoValley";
}

void TestClimateSeries::init()
{
    m_Waits.clear();
    // Faults left by the previous test are cleared and the climate cache is emptied, so each test
    // starts with no cached block.
    QVERIFY(m_Service.injectFault(QStringLiteral("clear")));
    QVERIFY(m_App->m_Cache->deleteAllRows(QStringLiteral("WeatherData")));
    // A new hidden bar per test, so its events, message and step count start empty.
    m_Bar = std::make_unique<RecordingProgressBar>(&m_Window);
    m_Bar->setVisible(false);
    m_App->m_ProgressBar = m_Bar.get();
}

void TestClimateSeries::cleanupTestCase()
{
    // The app's pointer to the bar is cleared before the bar is destroyed.
    m_App->m_ProgressBar = nullptr;
    m_Bar.reset();
    m_App.reset();
    // Restores real waiting and the default service settings for anything that runs later in the
    // process.
    ServiceAttempt::setWait(ServiceAttempt::Wait());
    ServiceSettings::restoreDefaults();
}

void TestClimateSeries::climateValuesAndTheirBlock()
{
    // Lower-case flags are stored in upper case.
    QVERIFY(SqliteFile::exec(climate(), QStringLiteral("update [Data] set MeasurementFlag = 't', QualityFlag = 'm'"
                                                       " where StationID = 3 and DataTypeID = 1 and [Day] = 5")));
    // The expected lines come from the server's own table. The query upper-cases the flags, so the
    // comparison also checks the case conversion.
    const QStringList expected = SqliteFile::rows(climate(), climateSql(3, 1));
    QCOMPARE(expected.size(), 1827);
    // The page request's arguments: station 3, type 1, offset 0, and 1827 values asked for.
    const QString pageText = QStringLiteral("3 1 0 1827");
    const int before = requests("GetClimateTimeSeriesGZip", pageText);

    DBCDTimeSeriesData series(3, 1);
    QSignalSpy ends(&series, &dataRetriever::actionEnds);
    series.run();
    QCOMPARE(series.m_Status, 5);
    QCOMPARE(ends.size(), 1);
    // The key is the database name, the retriever class, the station and the type.
    QCOMPARE(series.m_CacheKey, QStringLiteral("DemoValley_DBCDTimeSeriesData_3_1"));
    QCOMPARE(linesOf(series.m_Records), expected);
    // Confirms that the lower-case edit landed in the compared lines, so the upper-casing is
    // really exercised.
    QVERIFY(expected.join(QLatin1Char('\n')).contains(QStringLiteral("\tT\tM\t")));
    QCOMPARE(requests("GetClimateTimeSeriesGZip", pageText), before + 1);
    // One page: no progress bar, but the received records on the widget's message.
    QVERIFY(!m_Bar->events.contains(QStringLiteral("second bar shown")));
    QCOMPARE(m_Bar->message(), QStringLiteral("Records downloaded: 1827/1827"));

    // The block: version "1.0", each record with its time twice.
    QCOMPARE(keys(), QStringList{series.m_CacheKey});
    QByteArray block;
    QVERIFY(m_App->m_Cache->getBlob(block, series.m_CacheKey, QStringLiteral("WeatherData")));
    QDataStream in(block);
    in.setVersion(QDataStream::Qt_4_6);
    QString version;
    QDateTime saved;
    quint32 count = 0;
    double recordVersion = 0.0, time = 0.0, timeAgain = 0.0, value = 0.0;
    qint32 station = 0, type = 0, auxCode = 0, auxFlag = 0, tracking = 0;
    QByteArray measurementFlag, qualityFlag;
    in >> version >> saved >> count >> recordVersion >> station >> type >> auxCode >> value >> measurementFlag
        >> qualityFlag >> time >> auxFlag >> tracking >> timeAgain;
    // Status Ok means the header and the whole first record, up to its second time, were present.
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(version, QStringLiteral("1.0"));
    QCOMPARE(count, 1827u);
    QCOMPARE(recordVersion, 1.0);
    QCOMPARE(station, 3);
    QCOMPARE(type, 1);
    // The first record's time appears before its aux flag and tracking id, and again after them.
    QCOMPARE(time, series.m_Records.first()->MeasurementDateTime);
    QCOMPARE(timeAgain, time);

    // Reused while the server reports no later update; downloaded again after one.
    DBCDTimeSeriesData reused(3, 1);
    reused.run();
    QCOMPARE(reused.m_Status, 5);
    QCOMPARE(linesOf(reused.m_Records), expected);
    // The reused run sent no page request, so the count is still before + 1.
    QCOMPARE(requests("GetClimateTimeSeriesGZip", pageText), before + 1);
    // Moving the server's last update time an hour past now makes the cached block older than the
    // server's data.
    QVERIFY(SqliteFile::exec(climate(), QStringLiteral("update DataUpdateTime set LastUpdateTime = '%1'"
                                                       " where StationID = 3 and DataTypeID = 1")
                                            .arg(QDateTime::currentDateTime().addSecs(3600).toString(
                                                QStringLiteral("yyyy-MM-dd HH:mm:ss")))));
    DBCDTimeSeriesData again(3, 1);
    again.run();
    QCOMPARE(again.m_Status, 5);
    // The third run downloaded the series again, with one more page request.
    QCOMPARE(requests("GetClimateTimeSeriesGZip", pageText), before + 2);
}

void TestClimateSeries::climateDropRule_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("drops");
    QTest::newRow("evapotranspiration (6)") << 6 << true;
    QTest::newRow("solar radiation (7)") << 7 << true;
    QTest::newRow("precipitation (1)") << 1 << false;
}

// Types 6 and 7 must lose their values with AuxFlag 1. For type 1, a flagged value is created so
// the test can show it is kept.
void TestClimateSeries::climateDropRule()
{
    QFETCH(int, type);
    QFETCH(bool, drops);

    // Station 4 of the irrigation network; flagged values of precipitation are made for the test.
    if (type == 1)
        QVERIFY(SqliteFile::exec(climate(), QStringLiteral("update [Data] set AuxFlag = 1 where StationID = 4 and"
                                                           " DataTypeID = 1 and [Day] = 9")));
    // all counts every server value; kept holds only the lines the retriever should return.
    const int all = SqliteFile::rows(climate(), climateSql(4, type)).size();
    const QStringList kept = SqliteFile::rows(climate(), climateSql(4, type, drops ? QStringLiteral("d.AuxFlag <> 1")
                                                                                   : QStringLiteral("1")));
    // At least one flagged value must exist, or the drop rule would go untested.
    QVERIFY(SqliteFile::rows(climate(), climateSql(4, type, QStringLiteral("d.AuxFlag = 1"))).size() > 0);

    DBCDTimeSeriesData series(4, type);
    series.run();
    QCOMPARE(series.m_Status, 5);
    QCOMPARE(linesOf(series.m_Records), kept);
    // The dropped values count as received: one page asks for them all.
    QCOMPARE(requests("GetClimateTimeSeriesGZip", QStringLiteral("4 %1 0 %2").arg(type).arg(all)), 1);
    // The message counts all values, dropped ones included. For type 6, all is the total whatever
    // the flagged share.
    QCOMPARE(m_Bar->message(), QStringLiteral("Records downloaded: %1/%1").arg(all));
}

void TestClimateSeries::climatePages_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("values");
    QTest::addColumn<int>("pages");
    // The page size is 10000, so 10000 values fit in one page while 10001 need a second page
    // holding a single value.
    QTest::newRow("10000 values, one page") << 20 << 10000 << 1;
    QTest::newRow("10001 values, two pages") << 21 << 10001 << 2;
}

void TestClimateSeries::climatePages()
{
    QFETCH(int, type);
    QFETCH(int, values);
    QFETCH(int, pages);

    // Inserts values values for station 5 on consecutive days from 1980-01-01, each Value being
    // its day index. The strftime markers %Y, %m and %d are not digits, so arg fills only %1 with
    // the type and %2 with the count.
    QVERIFY(SqliteFile::exec(climate(), QStringLiteral(
        "with recursive n(i) as (select 0 union all select i + 1 from n where i < %2 - 1)"
        " insert into [Data] (StationID, DataTypeID, [YEAR], [MONTH], [Day], Value)"
        " select 5, %1, cast(strftime('%Y', date('1980-01-01', '+' || i || ' days')) as integer),"
        " cast(strftime('%m', date('1980-01-01', '+' || i || ' days')) as integer),"
        " cast(strftime('%d', date('1980-01-01', '+' || i || ' days')) as integer), i from n")
                                            .arg(type)
                                            .arg(values)));
    QStringList progress;
    m_Bar->onStep = [&](int) { progress << m_Bar->message(); };
    DBCDTimeSeriesData series(5, type);
    series.run();
    QCOMPARE(series.m_Status, 5);
    QCOMPARE(series.m_Records.size(), values);
    QCOMPARE(series.m_PageSize, 10000);
    if (pages == 1) {
        QVERIFY(!m_Bar->events.contains(QStringLiteral("second bar shown")));
    } else {
        // The second bar starts at page 0 of 2 and is labelled with the station.
        QVERIFY(m_Bar->events.contains(QStringLiteral("second 0/2")));
        QCOMPARE(m_Bar->secondMessage(), QStringLiteral("Station ID 5:"));
        QCOMPARE(m_Bar->steps, 2);
        // The second page asks from offset 10000 for the one remaining value.
        QCOMPARE(requests("GetClimateTimeSeriesGZip", QStringLiteral("5 %1 10000 1").arg(type)), 1);
        // The bar is hidden again once both pages are in.
        QVERIFY(m_Bar->isHidden());
    }
    // Every 100th record and every page end show the records received.
    QCOMPARE(m_Bar->message(), QStringLiteral("Records downloaded: %1/%1").arg(values));
}

void TestClimateSeries::failedClimateCountCachesNothing()
{
    // With the count request failing three times, the retriever must end with status 4 and cache
    // nothing.
    QVERIFY(m_Service.injectFault(QStringLiteral("getContent fail 3")));
    const int pagesBefore = requests("GetClimateTimeSeriesGZip", QStringLiteral("6 1 0 0"));
    DBCDTimeSeriesData series(6, 1);
    series.run();
    QCOMPARE(series.m_Status, 4);
    QVERIFY(series.m_Records.isEmpty());
    QVERIFY(keys().isEmpty());
    // No page was requested: a failed count must not fall through to asking for a page of zero
    // values.
    QCOMPARE(requests("GetClimateTimeSeriesGZip", QStringLiteral("6 1 0 0")), pagesBefore);

    // The next retriever downloads the series.
    DBCDTimeSeriesData next(6, 1);
    next.run();
    // The next retriever succeeds, so the failed run left nothing that blocks a later download.
    QCOMPARE(next.m_Status, 5);
    QCOMPARE(next.m_Records.size(), 1827);
}

void TestClimateSeries::geoTrackerLevels()
{
    // The server's elevation is riser height plus ground elevation minus depth to water, rounded
    // to two decimals.
    const QStringList expected = SqliteFile::rows(
        geoTracker(), QStringLiteral("select WellId, printf('%.2f', RiserHeight + GSElevation - DTW), VerticalDatum,"
                                     " MeasurementDate from GWLView where WellId = 7002 order by MeasurementDate"));
    QVERIFY(expected.size() > 4);
    DBGTGWLElevationData levels(7002, 85);
    // The caller supplies the value count. The page asks for exactly that many, as the request
    // text 7002 0 N shows.
    levels.m_ValueCount = expected.size();
    QSignalSpy ends(&levels, &dataRetriever::actionEnds);
    levels.run();
    QCOMPARE(levels.m_Status, 5);
    QCOMPARE(ends.size(), 1);
    QCOMPARE(levels.m_LengthUnitID, 85);
    QStringList lines;
    for (const GTGWLElevationRecord& r : levels.m_Records)
        lines << QStringLiteral("%1\t%2\t%3\t%4")
                     .arg(r.WellID)
                     .arg(r.GWElevation, 0, 'f', 2)
                     .arg(QString::fromUtf8(r.VerticalDatum), serverTime(r.MeasurementDateTime));
    // The demo's datum "88" is spelt out.
    QStringList spelt = expected;
    spelt.replaceInStrings(QStringLiteral("\t88\t"), QStringLiteral("\tNAVD 88\t"));
    // The replacement must change something, so the expected list really holds a datum 88 to spell
    // out.
    QVERIFY(spelt != expected);
    QCOMPARE(lines, spelt);
    QCOMPARE(requests("GetGeoTrackerGWLRecords4GZip", QStringLiteral("7002 0 %1").arg(expected.size())), 1);
}

void TestClimateSeries::geoTrackerLevelCounts()
{
    // No values announced: one page asking for none.
    DBGTGWLElevationData none(7001, 85);
    none.run();
    QCOMPARE(none.m_Status, 5);
    QVERIFY(none.m_Records.empty());
    // With no count set, the one page still goes out, asking for zero values.
    QCOMPARE(requests("GetGeoTrackerGWLRecords4GZip", QStringLiteral("7001 0 0")), 1);

    // Fewer announced than the server holds: the fetch stops after them.
    DBGTGWLElevationData some(7001, 85);
    some.m_ValueCount = 5;
    some.run();
    QCOMPARE(some.m_Status, 5);
    // Asking for 5 stops after five records, even though the server holds more for well 7001.
    QCOMPARE(int(some.m_Records.size()), 5);
}

void TestClimateSeries::geoTrackerElevation()
{
    std::vector<GTGWLElevationRecord> records;
    int added = 0;
    // 100 ground + 2 riser − 30 depth gives 72. The blank-padded " 29 " is trimmed and spelt out
    // as NGVD 29.
    QVERIFY(DBGTGWLElevationData::readPage(levelPage(100.0, 2.0, 30.0, " 29 "), records, added));
    QCOMPARE(added, 1);
    const GTGWLElevationRecord& r = records.front();
    QCOMPARE(r.GWElevation, 72.0);
    QCOMPARE(r.VerticalDatum, QByteArray("NGVD 29"));
    QCOMPARE(r.WellActivity, QByteArray("Static"));
    QCOMPARE(r.MeasurementDateTime, 3.6e12);
    QCOMPARE(r.SurveyDate, 3.5e12);
    QCOMPARE(r.DataTrackingID, 3);

    // A page that ends inside its record yields nothing.
    QByteArray cut = levelPage(100.0, 2.0, 30.0, "88");
    // The record ends with a four-byte tracking id, so chopping three bytes leaves it incomplete.
    // readPage then fails without adding the record.
    cut.chop(3);
    records.clear();
    QVERIFY(!DBGTGWLElevationData::readPage(cut, records, added));
    QVERIFY(records.empty());
}

void TestClimateSeries::verticalDatum_data()
{
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<QByteArray>("stored");
    // Only a bare 29 or 88, once blanks are trimmed, is spelt out. Other text such as 1929 or "
    // NAVD88" is stored exactly as received, blanks included, and empty stays empty.
    QTest::newRow("29") << QByteArray("29") << QByteArray("NGVD 29");
    QTest::newRow("29 with blanks") << QByteArray(" 29 ") << QByteArray("NGVD 29");
    QTest::newRow("88") << QByteArray("88") << QByteArray("NAVD 88");
    QTest::newRow("1929") << QByteArray("1929") << QByteArray("1929");
    QTest::newRow("NAVD88 as received") << QByteArray(" NAVD88") << QByteArray(" NAVD88");
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestClimateSeries::verticalDatum()
{
    QFETCH(QByteArray, received);
    QFETCH(QByteArray, stored);
    QCOMPARE(GTGWLElevationRecord::normalizedDatum(received), stored);
}

void TestClimateSeries::geoTrackerResults()
{
    // One result without a sampling time is counted but not kept.
    QVERIFY(SqliteFile::exec(geoTracker(), QStringLiteral(
        "update GWQView set SampleDate = '1900-01-01 00:00:00' where rowid ="
        " (select min(rowid) from GWQView where WellId = 7001 and Analyte = 'BENZENE')")));
    // Rows are ordered by sample date, then rowid, so the 1900 row comes first and all.mid(1)
    // drops it.
    const QStringList all = SqliteFile::rows(
        geoTracker(), QStringLiteral("select WellId, Analyte, Qualifier, printf('%.2f', ParValue), Unit,"
                                     " AnalysisMethodCode, SampleDate, DataTrackingID from GWQView"
                                     " where WellId = 7001 and Analyte = 'BENZENE' order by SampleDate, rowid"));
    QVERIFY(all.size() > 10);
    // The analyte is asked for in lower case while the rows say BENZENE. The request text carries
    // it as given.
    DBGTGWQData results(7001, QStringLiteral("benzene"));
    results.run();
    QCOMPARE(results.m_Status, 5);
    QStringList lines;
    for (const GTGWQRecord& r : results.m_Records)
        lines << QStringList{QString::number(r.WellID), r.Analyte, r.Qualifier, QString::number(r.ParValue, 'f', 2),
                             r.Unit, r.AnalysisMethodCode, serverTime(r.MeasurementDateTime),
                             QString::number(r.DataTrackingID)}
                     .join(QLatin1Char('\t'));
    QCOMPARE(lines, all.mid(1));
    // The single page asks for every row, including the one with no time: that row is counted but
    // not kept.
    QCOMPARE(requests("GetGeoTrackerGWQRecords3GZip", QStringLiteral("7001 benzene 0 %1").arg(all.size())), 1);
}

void TestClimateSeries::geoTrackerResultFailures()
{
    // A failed count logs nothing.
    QVERIFY(m_Service.injectFault(QStringLiteral("GetNumberOfGeoTrackerGWQRecords3 fail 3")));
    DBGTGWQData counted(7002, QStringLiteral("MTBE"));
    counted.run();
    QCOMPARE(counted.m_Status, 4);
    // Three attempts with a 1000 ms wait between each pair, recorded rather than slept.
    QCOMPARE(m_Waits, (QList<int>{1000, 1000}));
    QCOMPARE(runTimeLog(QStringLiteral("QVX: DBGTGWQData::getAllFields failed: #3")), QStringLiteral("0"));

    // Three failed pages in a row are logged.
    QVERIFY(m_Service.injectFault(QStringLiteral("GetGeoTrackerGWQRecords3GZip fail 3")));
    DBGTGWQData paged(7002, QStringLiteral("MTBE"));
    paged.run();
    QCOMPARE(paged.m_Status, 4);
    // Exactly one row with this message, since the failed count above wrote none.
    QCOMPARE(runTimeLog(QStringLiteral("QVX: DBGTGWQData::getAllFields failed: #3")), QStringLiteral("1"));

    // A page that cannot be inflated is logged at once.
    QVERIFY(m_Service.injectFault(QStringLiteral("GetGeoTrackerGWQRecords3GZip truncate 1")));
    DBGTGWQData truncated(7002, QStringLiteral("MTBE"));
    truncated.run();
    QCOMPARE(truncated.m_Status, 4);
    // A truncated page fails in the inflater with its own message, logged once.
    QCOMPARE(runTimeLog(QStringLiteral("QVX: DBGTGWQData::getAllFields inflater failed: #0")), QStringLiteral("1"));
}

QTEST_MAIN(TestClimateSeries)
#include "tst_climateseries.moc"
