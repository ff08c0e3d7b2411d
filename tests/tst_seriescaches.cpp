// The per-site series caches of the collections (wells, surface-water stations, weather stations,
// GeoTracker wells) through the local data service: a fetch that fails answers null and leaves
// nothing in the cache, and the next use fetches the series and keeps it; within one operation the
// failed site is not asked again.
#include "support/SqliteFile.h"
#include "support/WellSeriesFixture.h"
#include "support/WellTestService.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "layers/envsites/ZGTWells.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "layers/weather/ZWeatherStation.h"
#include "layers/wells/ZStationData.h"
#include "service/DBCDTimeSeriesData.h"
#include "service/DBGTGWLElevationData.h"
#include "service/DBGTGWQData.h"
#include "service/DBGWLElevationData.h"
#include "service/DBGWProductionData.h"
#include "service/DBGWQData.h"
#include "service/DBSWFlowData.h"
#include "service/DBSWQData.h"
#include "service/DBWellEfficiencyData.h"
#include "service/SeriesFetchScope.h"

#include <QTest>

#include <memory>

namespace {

// The caches a row works on. Data rows carry the value as an int, which each test casts back.
enum SeriesCache { WellLevels, WellProduction, WellQuality, WellEfficiency, StationFlows, StationQuality, Climate,
                   GeoTrackerLevels, GeoTrackerQuality };

// The fixture well's id as text, the key the well collection is asked with.
const QString FixtureWell = QString::number(WellSeriesFixture::WellID);

} // namespace

class TestSeriesCaches : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void failedFetchIsNotKept_data();
    void failedFetchIsNotKept();
    void failureIsAskedOncePerOperation_data();
    void failureIsAskedOncePerOperation();

private:
    // The series of the row's cache, fetched through its collection when the cache lacks it.
    const dataRetriever* series(SeriesCache cache);
    // The number of entries of the row's cache.
    int held(SeriesCache cache) const;

    // Local data service with the demo sign-in, shared by every row.
    WellTestService m_Service;
    // Number of GeoTracker level rows of well 7001 in the service database. It is read once and
    // given to that well's record in init as m_WLCount.
    int m_GeoTrackerLevels = 0;
    // Each collection is rebuilt by init for every row, so its caches start empty.
    std::unique_ptr<ZStationData> m_Wells;
    std::unique_ptr<ZSWStationData> m_Stations;
    std::unique_ptr<ZWeatherStation> m_Weather;
    std::unique_ptr<ZGTWells> m_GeoTracker;
};

void TestSeriesCaches::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    m_Service.signInDemo();
    // Loads the well fixture into the valley database before any collection is built.
    QVERIFY(SqliteFile::exec(m_Service.valley(), WellSeriesFixture::sql()));
    m_GeoTrackerLevels = SqliteFile::rows(m_Service.service.databaseFile(QStringLiteral("geotracker3")),
        QStringLiteral("select count(*) from GWLView where WellId = 7001")).value(0).toInt();
    // The GeoTracker rows need at least one level record of well 7001.
    QVERIFY(m_GeoTrackerLevels > 0);
}

void TestSeriesCaches::init()
{
    // Faults left by the previous row are cleared before the collections are built.
    QVERIFY(m_Service.service.injectFault(QStringLiteral("clear")));
    m_Wells = std::make_unique<ZStationData>();
    QVERIFY(m_Wells->LoadStationData({ FixtureWell }));
    m_Stations = std::make_unique<ZSWStationData>();
    m_Weather = std::make_unique<ZWeatherStation>();
    // The weather and GeoTracker collections get one record each by hand, holding only its id and,
    // for GeoTracker, its level count.
    WeatherStationRecord weatherStation;
    weatherStation.StationID = 6;
    m_Weather->m_Stations.insert(QStringLiteral("6"), weatherStation);
    m_GeoTracker = std::make_unique<ZGTWells>();
    GTWellRecord geoTrackerWell;
    geoTrackerWell.m_WellID = 7001;
    geoTrackerWell.m_WLCount = m_GeoTrackerLevels;
    m_GeoTracker->m_Wells.insert(QStringLiteral("7001"), geoTrackerWell);
}

void TestSeriesCaches::cleanup()
{
    // Destroys the collections, and their caches with them, so the next init starts from nothing.
    m_Wells.reset();
    m_Stations.reset();
    m_Weather.reset();
    m_GeoTracker.reset();
}

void TestSeriesCaches::cleanupTestCase()
{
    m_Service.app.reset();
}

const dataRetriever* TestSeriesCaches::series(SeriesCache cache)
{
    // The ids are the ones init and the fixture set up: FixtureWell, surface-water station 1 with
    // analyte 36, weather station 6 and GeoTracker well 7001.
    switch (cache) {
    case WellLevels:
        return m_Wells->getGWLevelData(FixtureWell, false);
    case WellProduction:
        return m_Wells->getGWProductionData(FixtureWell, false);
    case WellQuality:
        return m_Wells->getGWQualityData(FixtureWell, QString::number(WellSeriesFixture::Analyte), false);
    case WellEfficiency:
        return m_Wells->getWellEfficiencyData(FixtureWell);
    case StationFlows:
        return m_Stations->GetFlowData(QStringLiteral("1"));
    case StationQuality:
        return m_Stations->GetSWQData(QStringLiteral("1"), QStringLiteral("36"), false);
    case Climate:
        return m_Weather->climateSeries(6, 1);
    case GeoTrackerLevels:
        return m_GeoTracker->getGWLevelData(QStringLiteral("7001"));
    case GeoTrackerQuality:
        return m_GeoTracker->getGWQualityData(QStringLiteral("7001"), QStringLiteral("BENZENE"));
    }
    // Reached only for a value outside the enum.
    return nullptr;
}

int TestSeriesCaches::held(SeriesCache cache) const
{
    switch (cache) {
    case WellLevels:
        return m_Wells->m_LevelCache.size();
    case WellProduction:
        return m_Wells->m_ProductionCache.size();
    case WellQuality:
        return m_Wells->m_QualityCache.size();
    case WellEfficiency:
        return m_Wells->m_EfficiencyCache.size();
    case StationFlows:
        return m_Stations->m_FlowDataCache.size();
    case StationQuality:
        return m_Stations->m_SWQDataCache.size();
    case Climate:
        return m_Weather->m_SeriesCache.size();
    case GeoTrackerLevels:
        return m_GeoTracker->m_GWLData.size();
    case GeoTrackerQuality:
        return m_GeoTracker->m_GWQData.size();
    }
    // -1 marks such a value, which no comparison in these tests accepts.
    return -1;
}

void TestSeriesCaches::failedFetchIsNotKept_data()
{
    QTest::addColumn<int>("cache");
    // Both tests use these rows, since the second test's data function calls this one. Each fault
    // names the page operation of the row's series.
    QTest::addColumn<QString>("fault");     // every attempt of the series' page call fails

    QTest::newRow("well levels") << int(WellLevels) << "GetGWLRecordsGZip fail 3";
    QTest::newRow("well production") << int(WellProduction) << "GetGWPRecordsGZip2 fail 3";
    QTest::newRow("well quality") << int(WellQuality) << "GetGWQRecordsGZip2 fail 3";
    QTest::newRow("well efficiency") << int(WellEfficiency) << "GetWellEfficiencyRecords fail 3";
    QTest::newRow("station flows") << int(StationFlows) << "GetSWFlowRecordsGZip fail 3";
    QTest::newRow("station quality") << int(StationQuality) << "GetSWQRecordsGZip2 fail 3";
    QTest::newRow("climate") << int(Climate) << "GetClimateTimeSeriesGZip fail 3";
    QTest::newRow("GeoTracker levels") << int(GeoTrackerLevels) << "GetGeoTrackerGWLRecords4GZip fail 3";
    QTest::newRow("GeoTracker quality") << int(GeoTrackerQuality) << "GetGeoTrackerGWQRecords3GZip fail 3";
}

void TestSeriesCaches::failedFetchIsNotKept()
{
    QFETCH(int, cache);
    QFETCH(QString, fault);
    const auto kind = SeriesCache(cache);

    // The fault is injected before the first ask, so that ask fails.
    QVERIFY(m_Service.service.injectFault(fault));
    QVERIFY2(!series(kind), "a failed fetch answers null");
    // Nothing is kept for the failed site, so the next ask goes to the service again.
    QCOMPARE(held(kind), 0);

    // The service answers again: the next use fetches, and the series is kept.
    const dataRetriever* fetched = series(kind);
    QVERIFY(fetched);
    QCOMPARE(fetched->m_Status, int(dataRetriever::StatusDone));
    QVERIFY(fetched->m_RecordCount > 0);
    QCOMPARE(held(kind), 1);
    // The third ask returns the same pointer, showing that the kept series answers without another
    // fetch.
    QCOMPARE(series(kind), fetched);
}

void TestSeriesCaches::failureIsAskedOncePerOperation_data()
{
    failedFetchIsNotKept_data();
}

void TestSeriesCaches::failureIsAskedOncePerOperation()
{
    QFETCH(int, cache);
    QFETCH(QString, fault);
    const auto kind = SeriesCache(cache);

    // The series the earlier tests fetched are not taken from the local cache, and the fault plays
    // for one fetch's attempts only: a second ask would bring the series.
    for (const char* table : { "GWL", "GWP", "GWQ", "FLOW", "SWQ", "WeatherData" }) {
        // A table may not exist yet in the local cache, so only existing ones are emptied.
        if (m_Service.app->m_Cache->tableExists(QLatin1String(table)))
            QVERIFY(m_Service.app->m_Cache->deleteAllRows(QLatin1String(table)));
    }
    QVERIFY(m_Service.service.injectFault(fault));
    {
        SeriesFetchScope operation;
        // The first ask in the operation fails and is marked for the open scope.
        QVERIFY(!series(kind));
        {
            // The inner scope still sees the outer scope's mark, so the site is not asked during
            // the step.
            SeriesFetchScope step;
            QVERIFY2(!series(kind), "a site that failed in the operation is not asked again");
        }
        QVERIFY2(!series(kind), "the failure outlives an inner scope");
        // The failure is only marked; nothing enters the cache.
        QCOMPARE(held(kind), 0);
    }
    // With every scope closed the mark is gone, and the fault's attempts are spent, so this ask
    // fetches and keeps the series.
    const dataRetriever* fetched = series(kind);
    QVERIFY2(fetched, "the next operation asks again");
    QCOMPARE(fetched->m_Status, int(dataRetriever::StatusDone));
    QCOMPARE(held(kind), 1);
}

QTEST_MAIN(TestSeriesCaches)
#include "tst_seriescaches.moc"
