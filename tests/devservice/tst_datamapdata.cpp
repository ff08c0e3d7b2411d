// The data map's download through the real SOAP path: the count and the pages of GetDataMap, the
// sites left out but counted, the dates of the current time step, the merged data types, the unit
// factors of production and level maps; and its project stream of the old and the current version.
#include "support/DevService.h"
#include "support/PromptRecorder.h"
#include "support/SqliteFile.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "layers/grids/ZDM.h"
#include "service/ServiceSettings.h"

#include <QBuffer>
#include <QTest>

#include <memory>

namespace {

// 2,500 wells with one production volume each in June 2030, a year without other data; the site of
// well 51500 has no latitude. Well 5 loses its perforations.
const char* const kBenchWells =
    "DELETE FROM WellPerforation WHERE WellID = 5;"
    "INSERT INTO WellSite (WellSiteID, longitude, latitude)"
    " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2500)"
    " SELECT 50000 + i, -121.9 + i * 0.0001, CASE WHEN i = 1500 THEN NULL ELSE 38.5 END FROM n;"
    "INSERT INTO Well (WellID, WellSiteID, WellName, LengthUnitID)"
    " SELECT WellSiteID, WellSiteID, 'Bench ' || WellSiteID, 85 FROM WellSite WHERE WellSiteID > 50000;"
    "INSERT INTO WellProduction (WellProductionID, WellID, StartDateTime, EndDateTime, ProductionVolume,"
    " MeasurementMethodID) SELECT 900000 + WellID, WellID, '2030-06-01 00:00:00', '2030-06-30 00:00:00',"
    " WellID - 50000, 1 FROM Well WHERE WellID > 50000;";

// Midnight at the start of the day; paired with dayEnd it gives inclusive day spans, which the
// service log shows as "12:00:00 AM - 11:59:59 PM".
QDateTime dayStart(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(0, 0));
}

// The last whole second of the day, so a span that ends here covers the whole of that day.
QDateTime dayEnd(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(23, 59, 59));
}

// A map of the whole valley over whole years.
void setMap(ZDM& map, int dataType, int analyte, int firstYear, int lastYear)
{
    // These bounds enclose every bench site: longitudes run from -121.9 + 0.0001 up to -121.9 +
    // 2500 × 0.0001 = -121.65, all at latitude 38.5, except site 51500, whose latitude is NULL.
    map.m_DataType = dataType;
    map.m_AnalyteID = analyte;
    map.m_MinLongitude = -123.0;
    map.m_MaxLongitude = -120.0;
    map.m_MinLatitude = 37.0;
    map.m_MaxLatitude = 41.0;
    map.m_SpanStart = dayStart(firstYear, 1, 1);
    map.m_SpanEnd = dayEnd(lastYear, 12, 31);
    // Every map in these tests goes through this helper, so none of them shows progress while it
    // retrieves.
    map.m_ShowProgress = false;
}

// Site ids in record order, so that two maps can be compared for both their content and their
// order.
QStringList idsOf(const ZDM& map)
{
    QStringList ids;
    for (const DataMappingRecord& record : map.m_Records)
        ids << record.m_IDText;
    return ids;
}

} // namespace

// Each slot drives ZDM against one DevService started for the whole run. The slots also set fields
// of the shared GAppData (unit system, window dates, unit conversion factors) and expect ZDM to
// see them.
class TestDataMapData : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void pagesOfTheDownload_data();
    void pagesOfTheDownload();
    void currentStepDates_data();
    void currentStepDates();
    void referenceValueOfThePreferredStandard_data();
    void referenceValueOfThePreferredStandard();
    void mergedTypesAppendAndRecomputeTheRange();
    void metricLevels();
    void missingUnitPairLeavesSitesOff();
    void metricProduction();

    void classesOfValues_data();
    void classesOfValues();
    void valueOfEachDisplayType_data();
    void rangeOfTheRecords_data();
    void rangeOfTheRecords();
    void valueOfEachDisplayType();
    void streamOfVersion104();
    void streamRoundTrip();

private:
    // One service for every slot; init clears its injected faults before each test and each data
    // row.
    DevService m_Service;
    // Created only after the database is seeded, and released in cleanupTestCase before the
    // settings are restored.
    std::unique_ptr<GAppData> m_App;
};

void TestDataMapData::initTestCase()
{
    // Order matters: start and connect the service, seed the bench wells into the DemoValley file,
    // and only then build the app data and load its unit conversion table.
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Service.connectProgram());
    // The seed has to be in place before any Retrieve, because pagesOfTheDownload and
    // metricProduction count on the 2,500 sites of June 2030.
    QVERIFY(SqliteFile::exec(m_Service.databaseFile(QStringLiteral("DemoValley")), QLatin1String(kBenchWells)));
    m_App = std::make_unique<GAppData>();
    DevService::fillDemoUser(*m_App->m_UserData);
    m_App->m_DatabaseName = "DemoValley";
    m_App->m_DBUnitConversionTable.getAllFields();
    // The metric tests rely on a positive factor from unit 85 to unit 86;
    // missingUnitPairLeavesSitesOff removes this pair for a moment and puts it back.
    QVERIFY(m_App->m_DBUnitConversionTable.getFactor(85, 86) > 0.0);
}

void TestDataMapData::init()
{
    // Clearing here keeps a fault injected by one row from reaching the next.
    QVERIFY(m_Service.injectFault(QStringLiteral("clear")));
    // Unit system 1 and empty window dates are the baseline; currentStepDates and
    // streamOfVersion104 change them.
    m_App->m_UserData->m_UnitSystemID = 1;
    m_App->m_StartDate = QDate();
    m_App->m_EndDate = QDate();
}

void TestDataMapData::cleanupTestCase()
{
    // The app data goes first, then the service settings return to their defaults.
    m_App.reset();
    ServiceSettings::restoreDefaults();
}

void TestDataMapData::pagesOfTheDownload_data()
{
    // Each entry of pages and pagesNotSent is "<startingRecord> <requestedChunkSize>", appended to
    // the logged request prefix; a page must be logged exactly once, and a page not sent must not
    // be logged at all.
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QStringList>("pages");         // "<startingRecord> <requestedChunkSize>"
    QTest::addColumn<QStringList>("pagesNotSent");
    QTest::addColumn<int>("records");
    // Each row maps another analyte id, which the production query ignores but the log names, so
    // that the rows' requests differ.
    QTest::newRow("no site: the count and one page of 0") << 2040 << QString() << false
        << QStringList{"0 0"} << QStringList{"0 1000"} << 0;
    QTest::newRow("2,500 sites: three pages") << 2030 << QString() << true
        << QStringList{"0 1000", "1000 1000", "2000 500"} << QStringList{"2500 0"} << 2499;
    QTest::newRow("a short page: the next starts at the next unhandled site") << 2030
        << QStringLiteral("GetDataMap short 1 700") << true << QStringList{"0 1000", "700 1000", "1700 800"}
        << QStringList{"1000 1000"} << 2499;
    QTest::newRow("a page of none: failed, not asked again") << 2030 << QStringLiteral("GetDataMap short 1 0")
        << false << QStringList{"0 1000"} << QStringList{"1000 1000"} << 0;
    QTest::newRow("a failed page: not asked again") << 2030 << QStringLiteral("GetDataMap fail 1") << false
        << QStringList() << QStringList{"0 1000", "1000 1000"} << 0;
    QTest::newRow("a failed count: no page") << 2030 << QStringLiteral("GetNumberOfRecordsForDataMapping fail 1")
        << false << QStringList() << QStringList{"0 1000"} << 0;
}

void TestDataMapData::pagesOfTheDownload()
{
    QFETCH(int, year);
    QFETCH(QString, fault);
    QFETCH(bool, loaded);
    QFETCH(QStringList, pages);
    QFETCH(QStringList, pagesNotSent);
    QFETCH(int, records);
    // Static, so the counter survives across rows: the first row maps analyte 901, the next 902,
    // and so on.
    static int analyte = 900;
    ++analyte;
    // Only rows that name a fault inject one; init has already cleared any earlier fault.
    if (!fault.isEmpty())
        QVERIFY(m_Service.injectFault(fault));
    ZDM map;
    setMap(map, ZDM::Production, analyte, year, year);
    // In every row, Retrieve's result and m_DataLoaded must agree.
    QCOMPARE(map.Retrieve(), loaded);
    QCOMPARE(map.m_DataLoaded, loaded);
    QCOMPARE(map.m_Records.size(), records);
    // The analyte sits in the prefix, so one row's lookups cannot match the requests of another
    // row.
    const QString prefix = QStringLiteral("1 5 %1 0 0 ").arg(analyte);
    for (const QString& page : pages)
        QCOMPARE(m_Service.operationsReceiving(prefix + page), QStringList{QStringLiteral("GetDataMap")});
    for (const QString& page : pagesNotSent)
        QVERIFY2(m_Service.operationsReceiving(prefix + page).isEmpty(), qPrintable(page));
    // The order and range checks apply only to the rows that load.
    if (records > 0) {
        // The site without a latitude was handed on and counted, and left off the map.
        QVERIFY(!idsOf(map).contains(QStringLiteral("51500")));
        // Records come in site order, 50001 first and 52500 last, and each site's volume is WellID
        // - 50000, so the last one is 2500.
        QCOMPARE(map.m_Records.first().m_IDText, QStringLiteral("50001"));
        QCOMPARE(map.m_Records.last().m_IDText, QStringLiteral("52500"));
        QCOMPARE(map.m_Records.last().m_Average, 2500.0);
        // A map without a range takes the records' one.
        QCOMPARE(map.m_SpanClasses.m_MinValue, 1.0);
        QCOMPARE(map.m_SpanClasses.m_MaxValue, 2500.0);
        // Six classes, as rangeOfTheRecords expects for any range whose ends differ.
        QCOMPARE(map.m_SpanClasses.m_ClassCount, 6);
    }
}

void TestDataMapData::currentStepDates_data()
{
    // The map spans 2001 to 2010. The step display types clip the app's window to that span; the
    // span types use the span itself.
    QTest::addColumn<int>("displayType");
    QTest::addColumn<QDate>("windowStart");
    QTest::addColumn<QDate>("windowEnd");
    QTest::addColumn<QString>("dates");     // of the count request; empty: nothing is sent
    QTest::addColumn<bool>("loaded");
    // Nitrate of the weekly samples of well 12 from January 2005 on.
    QTest::newRow("current step: the window") << int(ZDM::StepAverage) << QDate(2005, 3, 1) << QDate(2005, 3, 31)
        << "03/01/2005 12:00:00 AM - 03/31/2005 11:59:59 PM" << true;
    QTest::newRow("current step: a window over the span's start") << int(ZDM::StepMin) << QDate(2000, 12, 1)
        << QDate(2001, 1, 31) << "01/01/2001 12:00:00 AM - 01/31/2001 11:59:59 PM" << false;
    QTest::newRow("whole span: the window does not count") << int(ZDM::SpanAverage) << QDate(2005, 3, 1)
        << QDate(2005, 3, 31) << "01/01/2001 12:00:00 AM - 12/31/2010 11:59:59 PM" << true;
    QTest::newRow("current step after the span: no request") << int(ZDM::StepMax) << QDate(2011, 1, 1)
        << QDate(2011, 1, 31) << QString() << true;
    QTest::newRow("current step before the span: no request") << int(ZDM::StepSum) << QDate(2000, 1, 1)
        << QDate(2000, 12, 31) << QString() << true;
}

void TestDataMapData::currentStepDates()
{
    QFETCH(int, displayType);
    QFETCH(QDate, windowStart);
    QFETCH(QDate, windowEnd);
    QFETCH(QString, dates);
    QFETCH(bool, loaded);
    // The window lives in the shared app data, which GetData reads; init clears it again before
    // the next row.
    m_App->m_StartDate = windowStart;
    m_App->m_EndDate = windowEnd;
    ZDM map;
    setMap(map, ZDM::GWQuality, 25, 2001, 2010);
    map.m_DisplayType = displayType;
    // A snapshot of the logged request count, so the rows without a request can prove that nothing
    // was sent.
    const int received = m_Service.receivedTextCount();
    QCOMPARE(map.GetData(1, 1), loaded);
    // For these rows a true result comes with no records and m_DataLoaded false.
    if (dates.isEmpty()) {
        QVERIFY(map.m_Records.isEmpty());
        QVERIFY(!map.m_DataLoaded);
        QCOMPARE(m_Service.receivedTextCount(), received);
        return;
    }
    // The dates reach the service as text in the count request, after the fixed fields and the
    // analyte.
    QCOMPARE(m_Service.operationsReceiving(QStringLiteral("1 1 25 0 ") + dates),
             QStringList{QStringLiteral("GetNumberOfRecordsForDataMapping")});
    QCOMPARE(map.m_Records.isEmpty(), !loaded);
}

void TestDataMapData::referenceValueOfThePreferredStandard_data()
{
    QTest::addColumn<int>("dataType");
    QTest::addColumn<double>("reference");
    // Arsenic: 10 in the drinking-water standard (3), 0.11 in the soil screening level (12).
    QTest::newRow("water quality: the water standard") << int(ZDM::GWQuality) << 10.0;
    QTest::newRow("soil: the soil standard") << int(ZDM::SoilConcentration) << 0.11;
    QTest::newRow("soil gas: none") << int(ZDM::SoilGasConcentration) << ClassificationParameters::NoReference;
}

void TestDataMapData::referenceValueOfThePreferredStandard()
{
    QFETCH(int, dataType);
    QFETCH(double, reference);
    ZDM map;
    setMap(map, dataType, 12, 2010, 2018);
    // A reference set in advance proves that Retrieve overwrites it in every row, including with
    // NoReference for soil gas, and in both the span classes and the step classes.
    map.m_SpanClasses.m_ReferenceValue = 1.0;
    QVERIFY(map.Retrieve());
    QCOMPARE(map.m_SpanClasses.m_ReferenceValue, reference);
    QCOMPARE(map.m_StepClasses.m_ReferenceValue, reference);
}

void TestDataMapData::mergedTypesAppendAndRecomputeTheRange()
{
    // The wells and the stations are retrieved on their own first, with the same analyte and
    // years, to give the expected result of the merged type.
    ZDM wells;
    setMap(wells, ZDM::GWQuality, 7, 2010, 2015);
    QVERIFY(wells.Retrieve());
    ZDM stations;
    setMap(stations, ZDM::SWQuality, 7, 2010, 2015);
    QVERIFY(stations.Retrieve());
    QVERIFY(!wells.m_Records.isEmpty() && !stations.m_Records.isEmpty());

    ZDM merged;
    setMap(merged, ZDM::GWSWQuality, 7, 2010, 2015);
    // A range from before is replaced, as are the step classes.
    merged.m_SpanClasses.m_MinValue = 1.0;
    merged.m_SpanClasses.m_MaxValue = 2.0;
    QVERIFY(merged.Retrieve());
    // The merged records are the wells' records followed by the stations' records, each group in
    // its own order.
    QCOMPARE(idsOf(merged), idsOf(wells) + idsOf(stations));
    double min = 0.0, max = 0.0;
    QVERIFY(merged.valueRange(min, max));
    double wellMin = 0.0, wellMax = 0.0, stationMin = 0.0, stationMax = 0.0;
    QVERIFY(wells.valueRange(wellMin, wellMax));
    QVERIFY(stations.valueRange(stationMin, stationMax));
    // The merged range is the lowest of the two minima and the highest of the two maxima. It
    // replaces the preset range of 1 to 2 and is also copied into the default maximum and the step
    // classes.
    QCOMPARE(min, qMin(wellMin, stationMin));
    QCOMPARE(max, qMax(wellMax, stationMax));
    QCOMPARE(merged.m_SpanClasses.m_MinValue, min);
    QCOMPARE(merged.m_SpanClasses.m_MaxValue, max);
    QCOMPARE(merged.m_SpanClasses.m_DefaultMaxValue, max);
    QCOMPARE(merged.m_StepClasses.m_MinValue, min);
    QCOMPARE(merged.m_StepClasses.m_MaxValue, max);
    QVERIFY(merged.m_DataLoaded);

    // Soil gas and the stations' air: the stations have none, the soil-gas wells stay.
    ZDM soilGas;
    setMap(soilGas, ZDM::SoilGasSWAir, 12, 2016, 2018);
    QVERIFY(soilGas.Retrieve());
    // Only sites 286 and 287 remain; the second of them has three values.
    QCOMPARE(idsOf(soilGas), (QStringList{"286", "287"}));
    QCOMPARE(soilGas.m_Records[1].m_ValueCount, 3);
}

void TestDataMapData::metricLevels()
{
    ZDM feet;
    setMap(feet, ZDM::LevelElevation, 0, 2015, 2015);
    // The same map is retrieved in unit system 1 and then in 2, and the records are compared index
    // by index, which relies on both retrievals giving the same order.
    feet.m_UnitSystem = 1;
    QVERIFY(feet.Retrieve());
    ZDM metres;
    setMap(metres, ZDM::LevelElevation, 0, 2015, 2015);
    metres.m_UnitSystem = 2;
    QVERIFY(metres.Retrieve());
    QCOMPARE(idsOf(metres), idsOf(feet));
    int converted = 0, withoutPerforation = 0;
    for (int i = 0; i < feet.m_Records.size(); ++i) {
        const DataMappingRecord& f = feet.m_Records[i];
        const DataMappingRecord& m = metres.m_Records[i];
        // Stored in feet: times 0.3048; in metres: as stored (a unit to itself needs no factor).
        const double factor = f.m_LengthUnitID == 85 ? 0.3048 : 1.0 / 3.280839895;
        QVERIFY2(f.m_LengthUnitID == 85 || f.m_LengthUnitID == 86, qPrintable(f.m_IDText));
        // All five fields get the same factor, the perforation depths included.
        for (auto value : {&DataMappingRecord::m_Average, &DataMappingRecord::m_MinValue,
                           &DataMappingRecord::m_MaxValue, &DataMappingRecord::m_MinPerforation,
                           &DataMappingRecord::m_MaxPerforation}) {
            // NoData is never converted. The counter counts every one of the five fields that
            // holds NoData.
            if (f.*value == DataMappingRecord::NoData) {
                QCOMPARE(m.*value, DataMappingRecord::NoData);
                ++withoutPerforation;
            } else {
                // A relative tolerance, with a floor of 1 so that values near zero are compared
                // absolutely.
                QVERIFY2(qAbs(m.*value - f.*value * factor) < 1e-6 * qMax(1.0, qAbs(m.*value)),
                         qPrintable(f.m_IDText));
                if (f.m_LengthUnitID == 85)
                    ++converted;
            }
        }
        QCOMPARE(m.m_ValueCount, f.m_ValueCount);
    }
    // Both counters must be positive, so the data really held a converted value and a NoData
    // value.
    QVERIFY(converted > 0);
    QVERIFY(withoutPerforation > 0);
}

void TestDataMapData::missingUnitPairLeavesSitesOff()
{
    QMap<QPair<int, int>, double>& factors = m_App->m_DBUnitConversionTable.m_Factors;
    // The factor table is shared with every later test, so a copy is kept to restore it.
    const QMap<QPair<int, int>, double> saved = factors;
    factors.remove({85, 86});
    // Records the prompts shown while the map retrieves.
    PromptRecorder prompts;
    ZDM metres;
    setMap(metres, ZDM::LevelDepth, 0, 2015, 2015);
    metres.m_UnitSystem = 2;
    const bool loaded = metres.Retrieve();
    // Restored before any check, because a failing QVERIFY returns at once and would otherwise
    // leave the table without the pair.
    factors = saved;
    QVERIFY(loaded);
    // Only sites in metres are left, with their values as stored, never negated.
    for (const DataMappingRecord& record : metres.m_Records) {
        QCOMPARE(record.m_LengthUnitID, 86);
        QVERIFY(record.m_Average >= 0.0);
    }
    // The pair is recorded once, even though several sites are likely measured in unit 85.
    QCOMPARE(metres.m_MissingUnitPairs, QStringList{QStringLiteral("85 to unit 86")});
    // The prompt names the missing pair and ends with a newline.
    QCOMPARE(prompts.texts(),
             QStringList{QStringLiteral("The unit conversion table has no factor from unit 85 to unit 86. The sites "
                                        "measured in that unit were left off the map.\n")});
}

void TestDataMapData::metricProduction()
{
    ZDM acreFeet;
    setMap(acreFeet, ZDM::Production, 0, 2030, 2030);
    acreFeet.m_UnitSystem = 1;
    QVERIFY(acreFeet.Retrieve());
    ZDM cubicMetres;
    setMap(cubicMetres, ZDM::Production, 0, 2030, 2030);
    cubicMetres.m_UnitSystem = 2;
    QVERIFY(cubicMetres.Retrieve());
    QCOMPARE(cubicMetres.m_Records.size(), acreFeet.m_Records.size());
    // Index 9 is site 50010, whose seeded volume is 10.
    QCOMPARE(acreFeet.m_Records[9].m_Average, 10.0);
    // The metric map multiplies each volume by the cubic metres in an acre-foot: 10 ×
    // 1233.48183754752.
    QCOMPARE(cubicMetres.m_Records[9].m_Average, 10.0 * 1233.48183754752);
    QCOMPARE(cubicMetres.unitText(), QStringLiteral("m^3"));
}

void TestDataMapData::classesOfValues_data()
{
    // The break values are the keys of m_ClassColors. Class i runs from break i to break i+1, so
    // four breaks make three classes, while m_ClassVisible gives four flags.
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    // Breaks 0, 10, 20, 30; the middle class (10 to 20) hidden.
    QTest::newRow("below the first break") << -0.5 << -1;
    QTest::newRow("on the first break") << 0.0 << 0;
    QTest::newRow("inside the first class") << 5.0 << 0;
    // On a shared break the lower class wins: 10 goes to class 0, not class 1.
    QTest::newRow("on a shared break: the lower class") << 10.0 << 0;
    QTest::newRow("inside a hidden class") << 15.0 << -1;
    // 20 is the top of the hidden class, so it gets -1 rather than going to class 2.
    QTest::newRow("on the break above a hidden class: still that class") << 20.0 << -1;
    QTest::newRow("inside the last class") << 25.0 << 2;
    QTest::newRow("on the last break") << 30.0 << 2;
    QTest::newRow("above the last break") << 30.5 << -1;
}

void TestDataMapData::classesOfValues()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    ZDM map;
    for (double limit : {0.0, 10.0, 20.0, 30.0})
        map.m_SpanClasses.m_ClassColors.insert(limit, Qt::red);
    map.m_SpanClasses.m_ClassVisible = {true, false, true, true};
    QCOMPARE(map.classIndex(value), expected);
    // The current-step display types read their own classes.
    map.m_DisplayType = ZDM::StepAverage;
    QCOMPARE(map.classIndex(value), -1);
}

void TestDataMapData::valueOfEachDisplayType_data()
{
    QTest::addColumn<int>("displayType");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("stepClasses");
    // The two sum types read m_Average, as the average types do.
    QTest::newRow("0 average, span") << 0 << 5.0 << false;
    QTest::newRow("1 min, span") << 1 << 1.0 << false;
    QTest::newRow("2 max, span") << 2 << 9.0 << false;
    QTest::newRow("3 average, step") << 3 << 5.0 << true;
    QTest::newRow("4 min, step") << 4 << 1.0 << true;
    QTest::newRow("5 max, step") << 5 << 9.0 << true;
    QTest::newRow("6 sum, span") << 6 << 5.0 << false;
    QTest::newRow("7 sum, step") << 7 << 5.0 << true;
}

void TestDataMapData::valueOfEachDisplayType()
{
    QFETCH(int, displayType);
    QFETCH(double, value);
    QFETCH(bool, stepClasses);
    ZDM map;
    DataMappingRecord record;
    record.m_Average = 5.0;
    record.m_MinValue = 1.0;
    record.m_MaxValue = 9.0;
    map.m_Records << record;
    map.m_DisplayType = displayType;
    // Index 1 lies past the only record, which gives NoData.
    QCOMPARE(map.recordValue(0), value);
    QCOMPARE(map.recordValue(1), DataMappingRecord::NoData);
    // The check compares addresses, so currentClasses must return the map's own member, not a
    // copy.
    QCOMPARE(&map.currentClasses(), stepClasses ? &map.m_StepClasses : &map.m_SpanClasses);
}

void TestDataMapData::rangeOfTheRecords_data()
{
    QTest::addColumn<int>("dataType");
    // The values come in triples of minimum, average and maximum, one triple per site.
    QTest::addColumn<QList<double>>("values");      // minimum, average, maximum of each site
    QTest::addColumn<bool>("found");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<int>("classCount");
    const double none = DataMappingRecord::NoData;
    // Quality takes the lowest minimum and the highest maximum: mins 2 and 1 give 1, maxes 9 and 4
    // give 9.
    QTest::newRow("quality: minima and maxima") << int(ZDM::GWQuality) << QList<double>{2, 5, 9, 1, 3, 4}
        << true << 1.0 << 9.0 << 6;
    // Production takes the averages only: 5 and 3 give 3 to 5.
    QTest::newRow("production: the volumes") << int(ZDM::Production) << QList<double>{2, 5, 9, 1, 3, 4}
        << true << 3.0 << 5.0 << 6;
    QTest::newRow("a missing minimum is no value") << int(ZDM::LevelElevation)
        << QList<double>{none, 5, 9, 4, 6, 8} << true << 4.0 << 9.0 << 6;
    QTest::newRow("only maxima: the range of the maxima") << int(ZDM::GWQuality)
        << QList<double>{none, 5, 9, none, 6, 8} << true << 8.0 << 9.0 << 6;
    QTest::newRow("one value: two classes") << int(ZDM::GWQuality) << QList<double>{7, 7, 7} << true << 7.0 << 7.0
        << 2;
    QTest::newRow("no value at all") << int(ZDM::GWQuality) << QList<double>{none, 1, none} << false << 0.0 << 0.0
        << 6;
}

void TestDataMapData::rangeOfTheRecords()
{
    QFETCH(int, dataType);
    QFETCH(QList<double>, values);
    QFETCH(bool, found);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(int, classCount);
    ZDM map;
    map.m_DataType = dataType;
    // Only complete triples become records.
    for (int i = 0; i + 2 < values.size(); i += 3) {
        DataMappingRecord record;
        record.m_MinValue = values[i];
        record.m_Average = values[i + 1];
        record.m_MaxValue = values[i + 2];
        map.m_Records << record;
    }
    double low = 0.0, high = 0.0;
    QCOMPARE(map.valueRange(low, high), found);
    // Fills both the current and the default range and class count, even when valueRange found
    // nothing.
    map.setSpanRangeFromRecords();
    QCOMPARE(map.m_SpanClasses.m_MinValue, min);
    QCOMPARE(map.m_SpanClasses.m_MaxValue, max);
    QCOMPARE(map.m_SpanClasses.m_DefaultMinValue, min);
    QCOMPARE(map.m_SpanClasses.m_DefaultMaxValue, max);
    QCOMPARE(map.m_SpanClasses.m_ClassCount, classCount);
    QCOMPARE(map.m_SpanClasses.m_DefaultClassCount, classCount);
}

void TestDataMapData::streamOfVersion104()
{
    // A 1.04 stream: no measurement method, no unit system, no step classes.
    ZDM old;
    setMap(old, ZDM::SoilConcentration, 12, 2003, 2004);
    old.m_MeasurementMethod = 7;
    old.m_LabelType = 2;
    old.m_LabelMode = 3;
    old.m_Layer = 1500;
    old.m_SpanClasses.m_ClassColors.insert(4.0, Qt::blue);
    old.m_SpanClasses.m_ClassColors.insert(8.0, Qt::green);
    old.m_SpanClasses.m_ClassVisible = {true, true};
    old.m_AreaPolygon.m_Points = {ZPoint2D(1, 2), ZPoint2D(3, 4), ZPoint2D(5, 0)};
    old.m_AreaPolygon.m_PartStarts = {0};
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(ZObjectData::StreamVersion);
        old.writeHeader(out, QStringLiteral("1.04"));
        old.ZObjectData::write(out);
        out << old.m_DataType << old.m_DisplayType << old.m_AnalyteID << old.m_AreaType;
        out << old.m_MinLongitude << old.m_MaxLongitude << old.m_MinLatitude << old.m_MaxLatitude;
        out << old.m_SpanStart << old.m_SpanEnd << old.m_Layer << old.m_LabelType << old.m_LabelMode;
        // The first three flags come back as m_GeneralExpanded, m_SymbolExpanded and
        // m_TimeSpanExpanded.
        out << false << true << false << true;
        out << old.m_AreaPolygon << old.m_SpanClasses;
    }
    // read takes the unit system of a 1.04 stream from the user data; init sets it back to 1.
    m_App->m_UserData->m_UnitSystemID = 2;
    QDataStream in(bytes);
    in.setVersion(ZObjectData::StreamVersion);
    QString folderKey;
    in >> folderKey;
    ZDM restored;
    // Both values are preset to other values, to show that read resets the measurement method to 0
    // and replaces the unit system.
    restored.m_MeasurementMethod = 3;
    restored.m_UnitSystem = 1;
    restored.read(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    // atEnd shows that read consumed exactly the fields of version 1.04, no more and no fewer.
    QVERIFY(in.atEnd());
    QCOMPARE(folderKey, QStringLiteral("Data Map"));
    QCOMPARE(restored.m_Version, QStringLiteral("1.04"));
    QCOMPARE(restored.m_MeasurementMethod, 0);
    QCOMPARE(restored.m_UnitSystem, 2);
    QCOMPARE(restored.m_DataType, int(ZDM::SoilConcentration));
    QCOMPARE(restored.m_SpanStart, old.m_SpanStart);
    QCOMPARE(restored.m_SpanEnd, old.m_SpanEnd);
    QCOMPARE(restored.m_Layer, 1500);
    QCOMPARE(restored.m_LabelType, 2);
    QCOMPARE(restored.m_LabelMode, 3);
    QCOMPARE(restored.m_GeneralExpanded, false);
    QCOMPARE(restored.m_SymbolExpanded, true);
    QCOMPARE(restored.m_TimeSpanExpanded, false);
    QCOMPARE(restored.m_AreaPolygon.m_Points.size(), 3);
    QCOMPARE(restored.m_SpanClasses.m_ClassColors.keys(), (QList<double>{4.0, 8.0}));
    // With no step classes in the stream, the step classes keep their empty state and a minimum of
    // 0.
    QVERIFY(restored.m_StepClasses.m_ClassColors.isEmpty());
    QCOMPARE(restored.m_StepClasses.m_MinValue, 0.0);
}

void TestDataMapData::streamRoundTrip()
{
    // A full write and read in the current format, version 1.07, with the step classes and the
    // other fields that the 1.04 stream lacks.
    ZDM map;
    setMap(map, ZDM::LevelDepth, 0, 2012, 2014);
    map.m_Name = QStringLiteral("Depths 2012");
    map.m_SubKind = QStringLiteral("DataType_9");
    map.m_DisplayType = ZDM::StepMax;
    map.m_MeasurementMethod = 4;
    map.m_UnitSystem = 2;
    map.m_AreaType = 3;
    map.m_LabelMode = 0;
    map.m_SpareExpanded = false;
    map.m_StepClasses.m_ClassColors.insert(-3.0, Qt::yellow);
    map.m_StepClasses.m_MinSizeIndex = 1;
    // A closed ring that repeats its first point; all four points come back.
    map.m_AreaPolygon.m_Points = {ZPoint2D(10, 20), ZPoint2D(30, 40), ZPoint2D(50, 0), ZPoint2D(10, 20)};
    map.m_AreaPolygon.m_PartStarts = {0};
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(ZObjectData::StreamVersion);
        // write puts the folder key first, so it is read off before read is called.
        map.write(out);
    }
    QDataStream in(bytes);
    in.setVersion(ZObjectData::StreamVersion);
    QString folderKey;
    in >> folderKey;
    ZDM restored;
    restored.read(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    QCOMPARE(restored.m_Version, QStringLiteral("1.07"));
    QCOMPARE(restored.m_Name, map.m_Name);
    // m_Kind is never set on either map; it comes back as "Scatter Map".
    QCOMPARE(restored.m_Kind, QStringLiteral("Scatter Map"));
    QCOMPARE(restored.m_SubKind, QStringLiteral("DataType_9"));
    QCOMPARE(restored.m_DisplayType, int(ZDM::StepMax));
    QCOMPARE(restored.m_MeasurementMethod, 4);
    QCOMPARE(restored.m_UnitSystem, 2);
    QCOMPARE(restored.m_AreaType, 3);
    QCOMPARE(restored.m_MaxLatitude, 41.0);
    QCOMPARE(restored.m_SpanEnd, map.m_SpanEnd);
    QCOMPARE(restored.m_LabelMode, 0);
    QCOMPARE(restored.m_SpareExpanded, false);
    QCOMPARE(restored.m_AreaPolygon.m_Points.size(), 4);
    QCOMPARE(restored.m_StepClasses.m_ClassColors.keys(), QList<double>{-3.0});
    QCOMPARE(restored.m_StepClasses.m_MinSizeIndex, 1);
    // m_Opacity is never set either; the test expects 95 after reading.
    QCOMPARE(restored.m_Opacity, 95.0);
}

QTEST_MAIN(TestDataMapData)
#include "tst_datamapdata.moc"
