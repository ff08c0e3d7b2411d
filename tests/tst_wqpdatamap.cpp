// The Water Quality Portal data map: the aggregation of its series into
// records within the span and unit, the classes of a value, the project
// stream (also old and damaged record blocks), the tab-separated export,
// and the download of every site's results through devweb: the progress,
// the reading rules, failing sites, the stop and a whole Retrieve.
#include "layers/wqp/NWQMCPortal.h"
#include "layers/wqp/NWQMCTimeSeries.h"
#include "layers/wqp/WQP_DMRetriever.h"
#include "layers/wqp/ZWQP_DM.h"

#include "app/XUtility.h"
#include "support/DevWeb.h"
#include "support/PortalEndpoint.h"
#include "support/PromptRecorder.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QNetworkReply>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cfloat>
#include <memory>

namespace {

// The six columns of a Result reply in this order; putReply writes it as the first line unless a
// test passes its own header.
const QString ResultHeader = QStringLiteral("MonitoringLocationIdentifier\tActivityStartDate\tActivityStartTime/Time\t"
                                            "CharacteristicName\tResultMeasureValue\tResultMeasure/MeasureUnitCode");

// Sites made here share one default position, 38.6 / -121.6, which aggregation converts itself to
// check a record's map position.
NWQMCSite mapSite(const QString& id, double latitude = 38.6, double longitude = -121.6)
{
    NWQMCSite site;
    site.m_SiteID = id;
    site.m_SiteName = QStringLiteral("Name of ") + id;
    site.m_Latitude = latitude;
    site.m_Longitude = longitude;
    return site;
}

// A series of results, each "unit value seconds-after-the-span's-start".
NWQMCTimeSeries* madeSeries(const QString& site, const QStringList& results, const QDateTime& spanStart)
{
    // The site string serves as both constructor arguments.
    auto* series = new NWQMCTimeSeries(site, site);
    const double start = XUtility::dateTimeToSeconds(spanStart);
    for (const QString& text : results) {
        // The unit may hold blanks: the last two parts are the numbers.
        const QStringList parts = text.split(QLatin1Char(' '));
        NWQMCTimeSeriesRecord result;
        // "deg C 1 10" splits into four parts: the unit "deg C", the value 1 and the time 10
        // seconds after spanStart.
        result.m_Unit = parts.mid(0, parts.size() - 2).join(QLatin1Char(' '));
        result.m_Value = parts.value(parts.size() - 2).toDouble();
        result.m_DateValue = start + parts.value(parts.size() - 1).toDouble();
        // Every result is named Nitrate, which streamRoundTrip expects back after reading.
        result.m_CharacteristicName = QStringLiteral("Nitrate");
        series->m_Records.append(result);
    }
    return series;
}

// "site count average min max" of every record, sorted.
QStringList recordTexts(const ZWQP_DM& map)
{
    // A record prints as "A 2 3 2 4" for site A with two values averaging 3 between 2 and 4; arg
    // prints doubles with at most six significant digits.
    QStringList texts;
    for (const DataMappingRecord& record : map.m_MapRecords) {
        texts << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(record.m_IDText)
                     .arg(record.m_ValueCount)
                     .arg(record.m_Average)
                     .arg(record.m_MinValue)
                     .arg(record.m_MaxValue);
    }
    // Sorting makes the comparison independent of the order in which records are filed.
    texts.sort();
    return texts;
}

// "site:value,value" of every series in its records' order, sorted.
QStringList seriesTexts(const ZWQP_DM& map)
{
    QStringList texts;
    // The table can hold several series under one key and each is listed, for instance "FIX-1:1,2"
    // and "FIX-1:4" for two series of one site.
    for (auto it = map.m_SeriesTable.cbegin(); it != map.m_SeriesTable.cend(); ++it) {
        QStringList values;
        for (const NWQMCTimeSeriesRecord& result : it.value()->m_Records)
            values << QString::number(result.m_Value);
        texts << it.key() + QLatin1Char(':') + values.join(QLatin1Char(','));
    }
    // Sorted so neither the table's order nor the order of series under one key matters.
    texts.sort();
    return texts;
}

QByteArray streamed(ZWQP_DM& map)
{
    QByteArray bytes;
    // Written at ZObjectData::StreamVersion, the version readBack reads with.
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(ZObjectData::StreamVersion);
    map.write(out);
    return bytes;
}

// Reads a stream as the project loader does: the type key first.
QDataStream::Status readBack(const QByteArray& bytes, ZWQP_DM& map)
{
    QDataStream in(bytes);
    in.setVersion(ZObjectData::StreamVersion);
    QString typeKey;
    in >> typeKey;
    map.read(in);
    // A status other than Ok marks a damaged stream; damagedStreams relies on it.
    return in.status();
}

} // namespace

// Each test builds its own ZWQP_DM; the download tests share devweb, whose reply files under
// portal/replies remain between tests.
class TestWQPDataMap : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void defaults();
    void aggregation_data();
    void aggregation();
    void unitsAccumulateAcrossSpans();
    void valueRanges_data();
    void valueRanges();
    void classes_data();
    void classes();

    void streamRoundTrip();
    void olderRecordBlocks_data();
    void olderRecordBlocks();
    void damagedStreams_data();
    void damagedStreams();

    void exportLines();
    void exportCancelledOrRefused();

    void oneSiteBusyThenComplete();
    void noSitesNoRequest();
    void readingRules_data();
    void readingRules();
    void sameSiteTwice();
    void requestsCarryTheCharacteristic();
    void failingSiteStillCompletes_data();
    void failingSiteStillCompletes();
    void stopDropsLateReplies();
    void stopDuringAReadingKeepsItsReply();
    void retrieveAggregatesTheDemoSites();

private:
    // The table that devweb answers for the site's Result search.
    void putReply(const QString& site, const QStringList& rows, const QString& header = ResultHeader);
    // The exact request target devweb counts; callers pass site and characteristic already
    // percent-encoded where needed.
    QString resultTarget(const QString& site, const QString& characteristic = QStringLiteral("Nitrate")) const;
    std::unique_ptr<ZWQP_DM> aggregationMap() const;

    DevWeb m_Web;
    // Export files go into this temporary folder, which is removed with it at the end of the run.
    std::unique_ptr<QTemporaryDir> m_Dir;
    // The span is all of 2020 in local time, down to its last second, 23:59:59 on 31 December.
    QDateTime m_SpanStart { QDate(2020, 1, 1), QTime(0, 0) };
    QDateTime m_SpanEnd { QDate(2020, 12, 31), QTime(23, 59, 59) };
};

void TestWQPDataMap::initTestCase()
{
    qRegisterMetaType<QNetworkReply*>();
    QString error;
    QVERIFY2(m_Web.start(&error), qPrintable(error));
    // Set once, as no test here changes the portal settings.
    NWQMCPortal::setSettings(PortalEndpoint::at(QStringLiteral("http"), QStringLiteral("127.0.0.1:%1").arg(m_Web.port())));
    // putReply writes the files devweb answers into this folder, so it must exist first.
    QVERIFY(QDir().mkpath(m_Web.dataFolder() + QStringLiteral("/portal/replies")));
    m_Dir = std::make_unique<QTemporaryDir>();
}

void TestWQPDataMap::init()
{
    // Clears faults of the previous test, including delays on all result searches.
    QVERIFY(m_Web.injectFault(QStringLiteral("clear")));
}

void TestWQPDataMap::putReply(const QString& site, const QStringList& rows, const QString& header)
{
    // One file per site, named after its ID; a later putReply for the same site replaces it, which
    // readingRules relies on when it reuses FIX-1.
    QFile file(m_Web.dataFolder() + QStringLiteral("/portal/replies/") + site + QStringLiteral(".tsv"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Header and rows use '|' for tab, so a test can pass a header of its own in the same form.
    QStringList lines { QString(header).replace(QLatin1Char('|'), QLatin1Char('\t')) };
    for (const QString& row : rows)
        lines << QString(row).replace(QLatin1Char('|'), QLatin1Char('\t'));
    // Every line ends in CRLF, the last one too, and the text is written as UTF-8.
    file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

QString TestWQPDataMap::resultTarget(const QString& site, const QString& characteristic) const
{
    // The two-argument arg fills %1 and %2 in one pass, so the percent signs of an encoded site
    // such as A%26B%20%231 are not read as further markers.
    return QStringLiteral("/data/Result/search?zip=yes&mimeType=tsv&siteid=%1&characteristicName=%2")
        .arg(site, characteristic);
}

// The span is 2020, only "All" is known as a unit, and the sites are A at the default position, B
// a little off it and POLE at latitude 95, past the pole, whose conversion fails.
std::unique_ptr<ZWQP_DM> TestWQPDataMap::aggregationMap() const
{
    auto map = std::make_unique<ZWQP_DM>();
    map->m_StartDateTime = m_SpanStart;
    map->m_EndDateTime = m_SpanEnd;
    map->m_Units = QStringList { "All" };
    map->m_Sites = { mapSite("A"), mapSite("B", 38.7, -121.7), mapSite("POLE", 95.0, -121.0) };
    return map;
}

void TestWQPDataMap::defaults()
{
    // Without a current time period the span is this year so far.
    ZWQP_DM map;
    QCOMPARE(map.m_ObjectType, QStringLiteral("WQP Data Map"));
    QCOMPARE(map.m_Kind, QStringLiteral("WQP Scatter Map"));
    QVERIFY(map.m_Pickable);
    QCOMPARE(map.m_Unit, QStringLiteral("All"));
    QCOMPARE(map.m_LayerLevel, 1000);
    const QDate today = QDate::currentDate();
    // The span starts at midnight on 1 January of the current year, local time, and ends on
    // today's date.
    QCOMPARE(map.m_StartDateTime, QDateTime(QDate(today.year(), 1, 1), QTime(0, 0)));
    QCOMPARE(map.m_EndDateTime.date(), today);
    QVERIFY(map.m_StartDateTime < map.m_EndDateTime);
}

void TestWQPDataMap::aggregation_data()
{
    QTest::addColumn<QStringList>("series");    // "site|result;result;..."
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<int>("classes");
    // atEnd is the offset of the span's last second from its start and pastEnd the second after
    // it.
    const double span = QDateTime(m_SpanStart).secsTo(m_SpanEnd);
    const QString atEnd = QString::number(span, 'f', 0);
    const QString pastEnd = QString::number(span + 1, 'f', 0);
    // Of A's values 1 (at -1 s), 2 (at 0), 4 (at atEnd) and 8 (past the end) only 2 and 4 count:
    // two values, average 3, min 2, max 4.
    QTest::newRow("both ends of the span included")
        << QStringList { "A|mg/L 1 -1;mg/L 2 0;mg/L 4 " + atEnd + ";mg/L 8 " + pastEnd, "B|mg/L 10 100" } << "All"
        << QStringList { "A 2 3 2 4", "B 1 10 10 10" } << 6;
    // With unit All, A's mg/L value 1 and ug/L value 3 mix into one record averaging 2.
    QTest::newRow("All takes every unit") << QStringList { "A|mg/L 1 10;ug/L 3 20", "B|mg/L 5 10" } << "All"
                                          << QStringList { "A 2 2 1 3", "B 1 5 5 5" } << 6;
    // Only A's "mg/L" value 1 matches: "mg/l" differs in case and B has only ug/L, so B gets no
    // record and two classes remain.
    QTest::newRow("one unit, exactly") << QStringList { "A|mg/L 1 10;ug/L 3 20;mg/l 7 30", "B|ug/L 5 10" } << "mg/L"
                                       << QStringList { "A 1 1 1 1" } << 2;
    // GONE is not among the map's sites, so its series is passed over.
    QTest::newRow("series of an unknown site ignored") << QStringList { "A|mg/L 1 10", "GONE|mg/L 50 10" } << "All"
                                                       << QStringList { "A 1 1 1 1" } << 2;
    QTest::newRow("site whose position fails skipped") << QStringList { "A|mg/L 1 10", "POLE|mg/L 50 10" } << "All"
                                                       << QStringList { "A 1 1 1 1" } << 2;
    // Equal values leave the classification with 2 classes instead of 6.
    QTest::newRow("all values equal: 2 classes") << QStringList { "A|mg/L 5 10;mg/L 5 20", "B|mg/L 5 10" } << "All"
                                                 << QStringList { "A 2 5 5 5", "B 1 5 5 5" } << 2;
    // Each series of a site gives its own record, so A appears twice.
    QTest::newRow("two series of one site, two records")
        << QStringList { "A|mg/L 1 10", "A|mg/L 3 10" } << "All" << QStringList { "A 1 1 1 1", "A 1 3 3 3" } << 6;
    // One result 5 seconds before the span and one a second after it leave no record and no
    // classes.
    QTest::newRow("nothing in the span") << QStringList { "A|mg/L 1 -5", "B|mg/L 1 " + pastEnd } << "All"
                                         << QStringList() << 0;
}

void TestWQPDataMap::aggregation()
{
    QFETCH(QStringList, series);
    QFETCH(QString, unit);
    QFETCH(QStringList, records);
    QFETCH(int, classes);
    auto map = aggregationMap();
    map->m_Unit = unit;
    for (const QString& entry : series) {
        // The text before '|' is the site, the rest its ';'-separated results.
        const QString site = entry.section(QLatin1Char('|'), 0, 0);
        // insert keeps several series under one site, which the "two series" row needs.
        map->m_SeriesTable.insert(site, madeSeries(site, entry.section(QLatin1Char('|'), 1).split(QLatin1Char(';')), m_SpanStart));
    }
    QCOMPARE(map->buildMapRecords(), !records.isEmpty());
    QCOMPARE(recordTexts(*map), records);
    if (records.isEmpty()) {
        // With no record the classification's default bounds stay at DBL_MAX and -DBL_MAX, the
        // empty extremes.
        QCOMPARE(map->m_Classification.m_DefaultMinValue, DBL_MAX);
        QCOMPARE(map->m_Classification.m_DefaultMaxValue, -DBL_MAX);
        return;
    }
    QCOMPARE(map->m_Classification.m_ClassCount, classes);
    QCOMPARE(map->m_Classification.m_DefaultClassCount, classes);
    double min = 0.0, max = 0.0;
    // The classification is expected to span the averages, e.g. 3 to 10 in the first row, with its
    // defaults matching.
    QVERIFY(map->getValueRange(ZWQP_DM::AverageValue, &min, &max));
    QCOMPARE(map->m_Classification.m_MinValue, min);
    QCOMPARE(map->m_Classification.m_DefaultMinValue, min);
    QCOMPARE(map->m_Classification.m_MaxValue, max);
    QCOMPARE(map->m_Classification.m_DefaultMaxValue, max);

    // Records and their sites take the site's map position.
    const QString wge = QStringLiteral("WGE");
    double x = 0.0, y = 0.0;
    // Converts the default position with XUtility::geodeticToMercator; 0 is the success result the
    // test expects.
    QCOMPARE(XUtility::geodeticToMercator(38.6, -121.6, wge, &x, &y, wge), 0);
    const DataMappingRecord& record = map->m_MapRecords.first();
    // Records have no fixed order, so the position is checked only when A's record comes first.
    if (record.m_IDText == QLatin1String("A")) {
        QCOMPARE(record.m_X, x);
        QCOMPARE(record.m_Y, y);
        QCOMPARE(record.m_Latitude, 38.6);
        QCOMPARE(record.m_SiteName, QStringLiteral("Name of A"));
        QCOMPARE(map->m_Sites.first().m_X, x);
        // An aggregated record is expected to carry ID 0, measurement method -1 and no
        // perforation.
        QCOMPARE(record.m_ID, 0);
        QCOMPARE(record.m_MeasurementMethod, -1);
        QCOMPARE(record.m_MinPerforation, DataMappingRecord::NoData);
    }
}

void TestWQPDataMap::unitsAccumulateAcrossSpans()
{
    auto map = aggregationMap();
    // The seconds from the start of 2020 to the start of 2021, so year + 10 dates the ug/L result
    // 10 seconds into 2021.
    const double year = QDateTime(m_SpanStart).secsTo(QDateTime(QDate(2021, 1, 1), QTime(0, 0)));
    map->m_SeriesTable.insert("A", madeSeries("A", { "mg/L 1 10", "ug/L 2 " + QString::number(year + 10, 'f', 0) }, m_SpanStart));
    // Only the 2020 mg/L result lies in the span, so only mg/L joins the units.
    QVERIFY(map->buildMapRecords());
    QCOMPARE(map->m_Units, QStringList({ "All", "mg/L" }));
    map->m_StartDateTime = QDateTime(QDate(2021, 1, 1), QTime(0, 0));
    map->m_EndDateTime = QDateTime(QDate(2021, 12, 31), QTime(23, 59, 59));
    // Moving the span to 2021 adds ug/L, while mg/L stays listed from the earlier build.
    QVERIFY(map->buildMapRecords());
    QCOMPARE(map->m_Units, QStringList({ "All", "mg/L", "ug/L" }));
    // The record now holds only the 2021 value 2.
    QCOMPARE(recordTexts(*map), QStringList { "A 1 2 2 2" });

    // A chosen unit that the new span lacks maps nothing; its units still count.
    map->m_Unit = QStringLiteral("mg/L");
    // No mg/L result falls in 2021, so the build makes no record and returns false.
    QVERIFY(!map->buildMapRecords());
    QCOMPARE(map->m_Units, QStringList({ "All", "mg/L", "ug/L" }));
}

void TestWQPDataMap::valueRanges_data()
{
    // The kind is an int: 0 averages, 1 minima, 2 maxima; 7 is no known kind.
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    // Records of average 2, min 1, max 3 and the same times 10: averages span 2 to 20, minima 1 to
    // 10, maxima 3 to 30.
    QTest::newRow("averages") << 0 << 2.0 << 20.0;
    QTest::newRow("minima") << 1 << 1.0 << 10.0;
    QTest::newRow("maxima") << 2 << 3.0 << 30.0;
    // An unknown kind still returns true once records exist, but leaves the bounds at DBL_MAX and
    // -DBL_MAX.
    QTest::newRow("unknown kind") << 7 << DBL_MAX << -DBL_MAX;
}

void TestWQPDataMap::valueRanges()
{
    QFETCH(int, kind);
    QFETCH(double, min);
    QFETCH(double, max);
    ZWQP_DM map;
    double low = 0.0, high = 0.0;
    // With no records the call returns false for every kind.
    QVERIFY(!map.getValueRange(kind, &low, &high));
    for (double scale : { 1.0, 10.0 }) {
        DataMappingRecord record;
        record.m_Average = 2.0 * scale;
        record.m_MinValue = 1.0 * scale;
        record.m_MaxValue = 3.0 * scale;
        map.m_MapRecords.append(record);
    }
    QVERIFY(map.getValueRange(kind, &low, &high));
    QCOMPARE(low, min);
    QCOMPARE(high, max);
}

void TestWQPDataMap::classes_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QList<bool>>("shown");
    QTest::addColumn<int>("index");
    // Breaks 0, 2.5 and 10 make two classes, 0 to 2.5 and 2.5 to 10.
    const QList<bool> all { true, true, true };
    QTest::newRow("lowest break") << 0.0 << all << 0;
    QTest::newRow("inside the second class") << 5.0 << all << 1;
    // A value on a shared break belongs to the lower class.
    QTest::newRow("shared break: lower class") << 2.5 << all << 0;
    // The highest break still belongs to the last class; just beyond either end gives -1.
    QTest::newRow("highest break: last class") << 10.0 << all << 1;
    QTest::newRow("above the highest break") << 10.001 << all << -1;
    QTest::newRow("below the lowest break") << -0.001 << all << -1;
    QTest::newRow("switched-off class") << 5.0 << QList<bool> { true, false, true } << -1;
    // On a shared break whose lower class is switched off the result is -1; the value is not
    // handed to the upper class.
    QTest::newRow("shared break of a switched-off lower class") << 2.5 << QList<bool> { false, true, true } << -1;
}

void TestWQPDataMap::classes()
{
    QFETCH(double, value);
    QFETCH(QList<bool>, shown);
    QFETCH(int, index);
    ZWQP_DM map;
    // The default colours go first so only the three breaks below apply.
    map.m_Classification.m_ClassColors.clear();
    map.m_Classification.m_ClassColors.insert(0.0, Qt::blue);
    map.m_Classification.m_ClassColors.insert(2.5, Qt::green);
    map.m_Classification.m_ClassColors.insert(10.0, Qt::red);
    map.m_Classification.m_ClassVisible = shown;
    QCOMPARE(map.classIndexOf(value), index);
}

void TestWQPDataMap::streamRoundTrip()
{
    ZWQP_DM map;
    // Defaults checked before being changed: colour ramp 50 and opacity 95.
    QCOMPARE(map.m_Classification.m_ColorRamp, 50);
    QCOMPARE(map.m_Opacity, 95.0);
    // Every field below gets a distinctive value, so one lost by write or read shows as a
    // mismatch.
    map.m_Name = QStringLiteral("WQP Data Map 2");
    map.m_Analyte = QStringLiteral("Temperature, water");
    map.m_ValueKind = ZWQP_DM::MaximumValue;
    map.m_Unit = QStringLiteral("deg C");
    map.m_Units = QStringList { "All", "deg C", "deg F" };
    map.m_AreaChoice = 2;
    map.m_AreaRect[0] = -122.0;
    map.m_AreaRect[1] = -121.0;
    map.m_AreaRect[2] = 38.25;
    map.m_AreaRect[3] = 39.5;
    map.m_StartDateTime = QDateTime(QDate(2010, 3, 1), QTime(0, 0));
    map.m_EndDateTime = QDateTime(QDate(2015, 6, 30), QTime(23, 59, 59));
    map.m_LayerLevel = 1450;
    map.m_LabelKind = 3;
    map.m_LabelDisplay = 2;
    map.m_GeneralExpanded = false;
    map.m_TimeSpanExpanded = true;
    map.m_SymbolExpanded = false;
    // Three points in one part starting at point 0.
    map.m_AreaPolygon.m_Points = { ZPoint2D(1.0, 2.0), ZPoint2D(3.0, 4.0), ZPoint2D(5.0, -6.0) };
    map.m_AreaPolygon.m_PartStarts = { 0 };
    map.m_Classification.m_SymbolType = 4;
    map.m_Classification.m_ClassCount = 3;
    map.m_Classification.m_ClassColors.clear();
    map.m_Classification.m_ClassColors.insert(1.0, Qt::yellow);
    map.m_Classification.m_ClassColors.insert(9.0, Qt::red);
    map.m_Classification.m_ClassVisible = { true, false };
    map.m_Sites = { mapSite("S-1"), mapSite("S-2", 39.0, -121.2) };
    DataMappingRecord record;
    record.m_IDText = QStringLiteral("S-1");
    record.m_SiteName = QStringLiteral("Name of S-1");
    record.m_Average = 4.5;
    record.m_MinValue = 1.5;
    record.m_MaxValue = 9.25;
    record.m_X = -13.5e6;
    record.m_Y = 4.6e6;
    record.m_Latitude = 38.6;
    record.m_Longitude = -121.6;
    record.m_OutsideView = true;
    record.m_Drawn = false;
    record.m_ValueCount = 12;
    map.m_MapRecords = { record };
    // Two series of one site, and one with depths and texts.
    map.m_SeriesTable.insert("S-1", madeSeries("S-1", { "deg C 1 10", "deg C 3 20" }, m_SpanStart));
    map.m_SeriesTable.insert("S-1", madeSeries("S-1", { "deg C 5 30" }, m_SpanStart));
    // The S-2 series carries a result's text fields plus its own value and flag, none of which
    // madeSeries sets.
    NWQMCTimeSeries* texts = madeSeries("S-2", { "deg F 7 40" }, m_SpanStart);
    NWQMCTimeSeriesRecord& result = texts->m_Records.first();
    // Date and time agree with the 40-second offset madeSeries put into m_DateValue.
    result.m_Date = QDate(2020, 1, 1);
    result.m_Time = QTime(0, 0, 40);
    result.m_TimeZone = QStringLiteral("PST");
    result.m_QualifierCode = QStringLiteral("J");
    result.m_AnalyticalMethod = QStringLiteral("EPA 300.0");
    result.m_DetectionCondition = QStringLiteral("Detected Not Quantified");
    result.m_SampleFraction = QStringLiteral("Dissolved");
    result.m_LaboratoryName = QStringLiteral("Valley Lab");
    result.m_AnalysisStartDate = QStringLiteral("2020-01-04");
    result.m_DepthHeight = QStringLiteral("12.5");
    result.m_DepthHeightUnit = QStringLiteral("ft");
    result.m_DepthReferencePoint = QStringLiteral("Land surface");
    texts->m_Value = 2.5;
    texts->m_Flag = true;
    map.m_SeriesTable.insert("S-2", texts);

    const QByteArray bytes = streamed(map);
    ZWQP_DM back;
    QCOMPARE(readBack(bytes, back), QDataStream::Ok);
    QCOMPARE(back.m_Name, map.m_Name);
    QCOMPARE(back.m_Kind, QStringLiteral("WQP Scatter Map"));
    // The version is expected to read back as 1.00 although the test never sets it.
    QCOMPARE(back.m_Version, QStringLiteral("1.00"));
    QCOMPARE(back.m_Analyte, map.m_Analyte);
    QCOMPARE(back.m_ValueKind, map.m_ValueKind);
    QCOMPARE(back.m_Unit, map.m_Unit);
    QCOMPARE(back.m_Units, map.m_Units);
    QCOMPARE(back.m_AreaChoice, 2);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(back.m_AreaRect[i], map.m_AreaRect[i]);
    QCOMPARE(back.m_StartDateTime, map.m_StartDateTime);
    QCOMPARE(back.m_EndDateTime, map.m_EndDateTime);
    QCOMPARE(back.m_LayerLevel, 1450);
    QCOMPARE(back.m_LabelKind, 3);
    QCOMPARE(back.m_LabelDisplay, 2);
    QCOMPARE(back.m_GeneralExpanded, false);
    QCOMPARE(back.m_TimeSpanExpanded, true);
    QCOMPARE(back.m_SymbolExpanded, false);
    QCOMPARE(back.m_AreaPolygon.m_Points.size(), 3);
    QCOMPARE(back.m_AreaPolygon.m_Points.at(2).y, -6.0);
    QCOMPARE(back.m_AreaPolygon.m_PartStarts, QList<int> { 0 });
    QCOMPARE(back.m_Classification.m_SymbolType, 4);
    QCOMPARE(back.m_Classification.m_ClassColors.keys(), QList<double>({ 1.0, 9.0 }));
    QCOMPARE(back.m_Classification.m_ClassVisible, QList<bool>({ true, false }));
    QCOMPARE(back.m_Sites.size(), 2);
    QCOMPARE(back.m_Sites.at(1).m_SiteID, QStringLiteral("S-2"));
    QCOMPARE(back.m_Sites.at(1).m_Longitude, -121.2);
    QCOMPARE(back.m_MapRecords.size(), 1);
    const DataMappingRecord& read = back.m_MapRecords.first();
    QCOMPARE(read.m_IDText, record.m_IDText);
    QCOMPARE(read.m_SiteName, record.m_SiteName);
    QCOMPARE(read.m_Average, 4.5);
    QCOMPARE(read.m_MinValue, 1.5);
    QCOMPARE(read.m_MaxValue, 9.25);
    QCOMPARE(read.m_X, record.m_X);
    QCOMPARE(read.m_Longitude, -121.6);
    QCOMPARE(read.m_OutsideView, true);
    QCOMPARE(read.m_Drawn, false);
    QCOMPARE(read.m_ValueCount, 12);
    // Compared as sorted texts, so both the values and their grouping by site must survive.
    QCOMPARE(seriesTexts(back), seriesTexts(map));
    QCOMPARE(back.m_SeriesTable.values("S-1").size(), 2);
    const NWQMCTimeSeries* textsBack = back.m_SeriesTable.value("S-2");
    QCOMPARE(textsBack->m_Value, 2.5);
    QCOMPARE(textsBack->m_Flag, true);
    const NWQMCTimeSeriesRecord& resultBack = textsBack->m_Records.first();
    QCOMPARE(resultBack.m_Date, result.m_Date);
    QCOMPARE(resultBack.m_Time, result.m_Time);
    QCOMPARE(resultBack.m_DateValue, result.m_DateValue);
    QCOMPARE(resultBack.m_Unit, QStringLiteral("deg F"));
    // All text fields come back, the characteristic "Nitrate" set by madeSeries among them.
    QCOMPARE(QStringList({ resultBack.m_TimeZone, resultBack.m_QualifierCode, resultBack.m_AnalyticalMethod,
                 resultBack.m_DetectionCondition, resultBack.m_SampleFraction, resultBack.m_LaboratoryName,
                 resultBack.m_AnalysisStartDate, resultBack.m_CharacteristicName, resultBack.m_DepthHeight,
                 resultBack.m_DepthHeightUnit, resultBack.m_DepthReferencePoint }),
        QStringList({ "PST", "J", "EPA 300.0", "Detected Not Quantified", "Dissolved", "Valley Lab", "2020-01-04",
            "Nitrate", "12.5", "ft", "Land surface" }));

    // The stored series work at once: the span re-aggregates them.
    back.m_StartDateTime = m_SpanStart;
    back.m_EndDateTime = m_SpanEnd;
    back.m_Unit = QStringLiteral("All");
    // Rebuilding over 2020 gives one record per series: S-1's 1 and 3 average 2, S-1's 5 and S-2's
    // 7 stand alone.
    QVERIFY(back.buildMapRecords());
    QCOMPARE(recordTexts(back), QStringList({ "S-1 1 5 5 5", "S-1 2 2 1 3", "S-2 1 7 7 7" }));
}

void TestWQPDataMap::olderRecordBlocks_data()
{
    // version is written at the head of the hand-made record block; count and extra are the value
    // count and measurement method expected back.
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("extra");
    // A 1.00 block carries neither, so the count reads as 0 and the method as -1; 1.01 adds the
    // count, 1.02 the extra value.
    QTest::newRow("1.00: no count, extra or perforations") << "1.00" << 0 << -1;
    QTest::newRow("1.01: the count") << "1.01" << 7 << -1;
    QTest::newRow("1.02: count and extra") << "1.02" << 7 << 3;
}

void TestWQPDataMap::olderRecordBlocks()
{
    QFETCH(QString, version);
    QFETCH(int, count);
    QFETCH(int, extra);
    // A map without records or series; its last two counts are replaced by
    // one hand-made record block and no series.
    ZWQP_DM empty;
    QByteArray bytes = streamed(empty);
    // The two 32-bit counts take 8 bytes.
    bytes.chop(8);
    // Append mode writes the hand-made block right after the chopped bytes.
    QDataStream out(&bytes, QIODevice::Append);
    out.setVersion(ZObjectData::StreamVersion);
    // One record follows: the block's version, the ID 5, the ID text and the site name.
    out << quint32(1) << version << qint32(5) << QStringLiteral("OLD-1") << QStringLiteral("Old site");
    // Seven doubles in the record's order; the test checks the third as the maximum and the
    // seventh as the longitude.
    for (double value : { 2.0, 1.0, 3.0, 100.0, 200.0, 38.5, -121.5 })
        out << value;
    // Then outside view true and drawn false.
    out << true << false;
    if (version != QLatin1String("1.00"))
        out << qint32(7);
    if (version == QLatin1String("1.02"))
        out << qint32(3);
    // A series count of zero ends the stream.
    out << quint32(0);

    ZWQP_DM map;
    QCOMPARE(readBack(bytes, map), QDataStream::Ok);
    QCOMPARE(map.m_MapRecords.size(), 1);
    const DataMappingRecord& record = map.m_MapRecords.first();
    QCOMPARE(record.m_ID, 5);
    QCOMPARE(record.m_IDText, QStringLiteral("OLD-1"));
    QCOMPARE(record.m_MaxValue, 3.0);
    QCOMPARE(record.m_Longitude, -121.5);
    QCOMPARE(record.m_OutsideView, true);
    QCOMPARE(record.m_Drawn, false);
    QCOMPARE(record.m_ValueCount, count);
    QCOMPARE(record.m_MeasurementMethod, extra);
    // No version here writes perforations or a length unit, so they keep NoData and -1.
    QCOMPARE(record.m_MinPerforation, DataMappingRecord::NoData);
    QCOMPARE(record.m_MaxPerforation, DataMappingRecord::NoData);
    QCOMPARE(record.m_LengthUnitID, -1);
    QVERIFY(map.m_SeriesTable.isEmpty());
}

void TestWQPDataMap::damagedStreams_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("cut inside the series") << "cut";
    QTest::newRow("a series count the stream cannot hold") << "count";
}

void TestWQPDataMap::damagedStreams()
{
    QFETCH(QString, damage);
    ZWQP_DM map;
    map.m_Sites = { mapSite("S-1") };
    map.m_SeriesTable.insert("S-1", madeSeries("S-1", { "mg/L 1 10", "mg/L 2 20" }, m_SpanStart));
    QByteArray bytes = streamed(map);
    if (damage == QLatin1String("cut")) {
        // Chopping the last 20 bytes leaves the stream ending inside the series.
        bytes.chop(20);
    } else {
        // The last count written is the series table's: it sits before its
        // one entry, whose size is the rest of the stream.
        ZWQP_DM plain;
        plain.m_Sites = map.m_Sites;
        // Everything before the series count is the same in both streams, so the count sits 4
        // bytes before the end of the plain stream.
        const int countAt = streamed(plain).size() - 4;
        // ReadWrite lets the count be overwritten in place without truncating the rest.
        QDataStream patch(&bytes, QIODevice::ReadWrite);
        patch.device()->seek(countAt);
        patch << quint32(0xFFFFFFF0u);
    }
    ZWQP_DM back;
    // A series already in the target must not survive a failed read.
    back.m_SeriesTable.insert("OLD", madeSeries("OLD", { "mg/L 1 10" }, m_SpanStart));
    QVERIFY(readBack(bytes, back) != QDataStream::Ok);
    // Neither the old series nor a partly read one remains.
    QVERIFY(back.m_SeriesTable.isEmpty());
    // What came before the damage stays.
    QCOMPARE(back.m_Sites.size(), 1);
}

void TestWQPDataMap::exportLines()
{
    ZWQP_DM map;
    map.m_StartDateTime = QDateTime(QDate(2019, 3, 4), QTime(0, 0));
    map.m_EndDateTime = QDateTime(QDate(2021, 11, 30), QTime(23, 59, 59));
    map.m_Analyte = QStringLiteral("Nitrate");
    map.m_Unit = QStringLiteral("mg/L");
    DataMappingRecord first;
    first.m_IDText = QStringLiteral("USGS-1");
    first.m_SiteName = QStringLiteral("Mill well");
    first.m_Latitude = 34.5;
    // The values test the number formats: latitude and longitude with six decimals (-117.123456789
    // gives -117.123457), the rest with six significant digits, 1234567 as 1.23457E+06 and
    // 4.0000004 as 4.
    first.m_Longitude = -117.123456789;
    first.m_Average = 1234567.0;
    first.m_MaxValue = 0.1234567;
    first.m_MinValue = 0.0;
    first.m_ValueCount = 12;
    // The copy shares site name and position, so only values and count differ between the lines.
    DataMappingRecord second = first;
    second.m_IDText = QStringLiteral("USGS-2");
    second.m_Average = 2.5;
    second.m_MaxValue = 4.0000004;
    second.m_MinValue = -1.5;
    second.m_ValueCount = 1234567;
    map.m_MapRecords = { first, second };

    // PromptRecorder answers file requests from fileAnswers and records requests and messages;
    // with the queue empty the dialog counts as cancelled.
    PromptRecorder prompts;
    const QString path = m_Dir->filePath(QStringLiteral("map.tsv"));
    prompts.fileAnswers.enqueue(path);
    map.ExportTSV();
    QCOMPARE(prompts.fileRequests.size(), 1);
    QCOMPARE(prompts.fileRequests.first().caption, QStringLiteral("Save"));
    QCOMPARE(prompts.fileRequests.first().filter, QStringLiteral("Tab-separated files (*.tsv)"));
    QVERIFY(prompts.messages.isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The span is written as MM/dd/yyyy dates, then analyte and unit, a blank line and the column
    // names; every line ends in CRLF.
    QCOMPARE(QString::fromUtf8(file.readAll()),
        QStringLiteral("Time Span: \t03/04/2019 to 11/30/2021\r\n"
                       "Analyte: \tNitrate\r\n"
                       "Unit: \tmg/L\r\n"
                       "\r\n"
                       "SiteID\tSiteName\tLatitude\tLongitude\tAverage\tMax\tMin\tSampleResultsCount\r\n"
                       "USGS-1\tMill well\t34.500000\t-117.123457\t1.23457E+06\t0.123457\t0\t12\r\n"
                       "USGS-2\tMill well\t34.500000\t-117.123457\t2.5\t4\t-1.5\t1.23457E+06\r\n"));
}

void TestWQPDataMap::exportCancelledOrRefused()
{
    ZWQP_DM map;
    const QString kept = m_Dir->filePath(QStringLiteral("kept.tsv"));
    {
        QFile old(kept);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    PromptRecorder prompts;
    map.ExportTSV();        // the dialog cancelled
    QVERIFY(prompts.messages.isEmpty());
    // A path inside folders that do not exist cannot be opened, which gives the one message.
    prompts.fileAnswers.enqueue(m_Dir->filePath(QStringLiteral("missing/folder/map.tsv")));
    map.ExportTSV();
    QCOMPARE(prompts.texts(), QStringList { "Could not open the selected file for writing.\n" });
    QFile old(kept);
    QVERIFY(old.open(QIODevice::ReadOnly));
    // Neither export touched the file written beforehand.
    QCOMPARE(old.readAll(), QByteArray("old"));
}

void TestWQPDataMap::oneSiteBusyThenComplete()
{
    putReply("ONE-1", { "ONE-1|2020-02-01|10:00:00|Nitrate|1.5|mg/L", "ONE-1|2020-03-01|10:00:00|Nitrate|2.5|mg/L" });
    // The fault holds the answer back so the window can be sampled while the request is open.
    QVERIFY(m_Web.injectFault(resultTarget("ONE-1") + QStringLiteral(" delay 1 300")));
    ZWQP_DM map;
    map.m_Analyte = QStringLiteral("Nitrate");
    WQP_DMRetriever retriever(&map);
    QSignalSpy completed(&retriever, &WQP_DMRetriever::DataRequestCompleted);
    bool shown = false;
    int maximum = -1;
    QString title;
    // RequestData runs events until the run ends, so this zero-time timer fires inside it while
    // the request is still open.
    QTimer::singleShot(0, &retriever, [&]() {
        shown = retriever.m_Progress->isVisible();
        maximum = retriever.m_Progress->maximum();
        title = retriever.m_Progress->windowTitle();
    });
    retriever.RequestData({ mapSite("ONE-1") });
    QVERIFY(shown);
    // With one site the maximum is 0, the busy form of QProgressDialog; two sites give 2, as
    // sameSiteTwice checks.
    QCOMPARE(maximum, 0);
    QCOMPARE(title, QStringLiteral("Downloading Data from NWQMC..."));
    QCOMPARE(completed.count(), 1);
    QVERIFY(!retriever.m_Progress->isVisible());
    // Nor does the window's own timer show it again later.
    for (const QTimer* timer : retriever.m_Progress->findChildren<QTimer*>())
        QVERIFY(!timer->isActive());
    // Nothing is pending, the one site was its own batch and no reply is kept.
    QCOMPARE(retriever.m_Pending, 0);
    QCOMPARE(retriever.m_SiteBatches, QStringList { "ONE-1" });
    QVERIFY(retriever.m_Replies.isEmpty());
    QCOMPARE(seriesTexts(map), QStringList { "ONE-1:1.5,2.5" });
    // The series takes the site ID as its name.
    QCOMPARE(map.m_SeriesTable.value("ONE-1")->m_SiteName, QStringLiteral("ONE-1"));

    // A retriever serves one run.
    const int received = m_Web.receivedCount();
    retriever.RequestData({ mapSite("ONE-1") });
    // A second RequestData on the same retriever sends no request and adds no series.
    QCOMPARE(m_Web.receivedCount(), received);
    QCOMPARE(map.m_SeriesTable.size(), 1);
}

void TestWQPDataMap::noSitesNoRequest()
{
    ZWQP_DM map;
    WQP_DMRetriever retriever(&map);
    QSignalSpy completed(&retriever, &WQP_DMRetriever::DataRequestCompleted);
    const int received = m_Web.receivedCount();
    bool shown = false;
    // processEvents below lets this zero-time timer fire even if RequestData runs no event loop
    // for an empty list.
    QTimer::singleShot(0, &retriever, [&]() { shown = retriever.m_Progress->isVisible(); });
    retriever.RequestData({});
    QCoreApplication::processEvents();
    QVERIFY(!shown);
    QVERIFY(!retriever.m_Progress->isVisible());
    // An empty run neither sends a request nor tells completion.
    QCOMPARE(completed.count(), 0);
    QCOMPARE(m_Web.receivedCount(), received);
    QVERIFY(map.m_SeriesTable.isEmpty());
}

void TestWQPDataMap::readingRules_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("series");
    const QString usual = ResultHeader;
    // pH and the lower-case "nitrate" do not match the analyte Nitrate, so the site's series is
    // filed with no results.
    QTest::newRow("rows of another characteristic: an empty series")
        << usual << QStringList { "FIX-1|2020-02-01|10:00:00|pH|7.5|std units", "FIX-1|2020-02-02|10:00:00|nitrate|2|mg/L" }
        << QStringList { "FIX-1:" };
    // A new series starts whenever the site changes between rows, so FIX-1's rows before and after
    // OTHER-2 go into two series.
    QTest::newRow("interleaved rows: two series of the first site")
        << usual << QStringList { "FIX-1|2020-02-01|10:00:00|Nitrate|1|mg/L", "FIX-1|2020-02-02|10:00:00|Nitrate|2|mg/L",
               "OTHER-2|2020-02-01|10:00:00|Nitrate|3|mg/L", "FIX-1|2020-02-03|10:00:00|Nitrate|4|mg/L" }
        << QStringList { "FIX-1:1,2", "FIX-1:4", "OTHER-2:3" };
    // Rows keep the reply's order; yyyy-MM-dd and M/d/yyyy dates and an empty time are all read.
    QTest::newRow("reply order kept, newest first")
        << usual << QStringList { "FIX-1|2021-05-01|10:00:00|Nitrate|3|mg/L", "FIX-1|6/1/2019|10:00:00|Nitrate|2|mg/L",
               "FIX-1|2018-01-01||Nitrate|1|mg/L" }
        << QStringList { "FIX-1:3,2,1" };
    // 1900-01-01 00:00:00 and anything earlier is dropped; one second later is kept.
    QTest::newRow("1900-01-01 00:00:00 and earlier dropped")
        << usual << QStringList { "FIX-1|1900-01-01|00:00:00|Nitrate|1|mg/L", "FIX-1|1899-12-31|23:00:00|Nitrate|2|mg/L",
               "FIX-1|1900-01-01|00:00:01|Nitrate|3|mg/L" }
        << QStringList { "FIX-1:3" };
    // The empty value reads as 0, 30 February and hour 25 are dropped, and quotes around fields
    // are removed, so the last row gives 4.
    QTest::newRow("an empty value is a zero, bad dates and times dropped")
        << usual << QStringList { "FIX-1|2020-02-01|10:00:00|Nitrate||mg/L", "FIX-1|2020-02-30|10:00:00|Nitrate|2|mg/L",
               "FIX-1|2020-02-01|25:00:00|Nitrate|3|mg/L", "FIX-1|2020-02-01|\"10:00:00\"|\"Nitrate\"|\"4\"|mg/L" }
        << QStringList { "FIX-1:0,4" };
    // With the site column last, the first row has only five fields and is skipped.
    QTest::newRow("a row too short for the site column skipped")
        << "ActivityStartDate|ActivityStartTime/Time|CharacteristicName|ResultMeasureValue|"
           "ResultMeasure/MeasureUnitCode|MonitoringLocationIdentifier"
        << QStringList { "2020-02-01|10:00:00|Nitrate|5|mg/L", "2020-02-02|10:00:00|Nitrate|6|mg/L|FIX-1" }
        << QStringList { "FIX-1:6" };
    // An empty table files no series at all, unlike the first row, where rows exist but none
    // match.
    QTest::newRow("no rows: no series") << usual << QStringList() << QStringList();
}

void TestWQPDataMap::readingRules()
{
    QFETCH(QString, header);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, series);
    // Whatever sites the rows name, the reply is stored under FIX-1, the site requested.
    putReply("FIX-1", rows, header);
    ZWQP_DM map;
    map.m_Analyte = QStringLiteral("Nitrate");
    WQP_DMRetriever retriever(&map);
    QSignalSpy completed(&retriever, &WQP_DMRetriever::DataRequestCompleted);
    retriever.RequestData({ mapSite("FIX-1") });
    QCOMPARE(completed.count(), 1);
    QCOMPARE(seriesTexts(map), series);
    for (const NWQMCTimeSeries* filed : map.m_SeriesTable) {
        // Every result kept has a positive date value.
        for (const NWQMCTimeSeriesRecord& result : filed->m_Records)
            QVERIFY(result.m_DateValue > 0.0);
    }
}

// Listing a site twice sends two requests, counts two steps and files two equal series; duplicates
// are not merged.
void TestWQPDataMap::sameSiteTwice()
{
    putReply("TWICE-1", { "TWICE-1|2020-02-01|10:00:00|Nitrate|1|mg/L" });
    ZWQP_DM map;
    map.m_Analyte = QStringLiteral("Nitrate");
    WQP_DMRetriever retriever(&map);
    QSignalSpy completed(&retriever, &WQP_DMRetriever::DataRequestCompleted);
    const int before = m_Web.requestCount(resultTarget("TWICE-1"));
    bool counted = false;
    QTimer::singleShot(0, &retriever, [&]() { counted = retriever.m_Progress->maximum() == 2; });
    retriever.RequestData({ mapSite("TWICE-1"), mapSite("TWICE-1") });
    QVERIFY(counted);
    QCOMPARE(m_Web.requestCount(resultTarget("TWICE-1")), before + 2);
    QCOMPARE(completed.count(), 1);
    QCOMPARE(seriesTexts(map), QStringList({ "TWICE-1:1", "TWICE-1:1" }));
}

void TestWQPDataMap::requestsCarryTheCharacteristic()
{
    // The id and the characteristic go percent-encoded, each one parameter.
    putReply("ENC-1", { "ENC-1|2020-02-01|10:00:00|Temperature, water|12|deg C" });
    ZWQP_DM map;
    map.m_Analyte = QStringLiteral("Temperature, water");
    WQP_DMRetriever retriever(&map);
    // The second site has no reply file and adds no series, but its request is still made once
    // with its ID encoded: & as %26, blank as %20, # as %23.
    retriever.RequestData({ mapSite("ENC-1"), mapSite("A&B #1") });
    // The characteristic's comma and blank go as %2C and %20.
    QCOMPARE(m_Web.requestCount(resultTarget("ENC-1", "Temperature%2C%20water")), 1);
    QCOMPARE(m_Web.requestCount(resultTarget("A%26B%20%231", "Temperature%2C%20water")), 1);
    QCOMPARE(seriesTexts(map), QStringList({ "ENC-1:12" }));
}

void TestWQPDataMap::failingSiteStillCompletes_data()
{
    // The rows differ in how the BAD-1 request fails: an error status, a dropped connection, an
    // HTML page, a table outside an archive and a cut-off archive.
    QTest::addColumn<QString>("fault");
    QTest::newRow("HTTP 500") << "error";
    QTest::newRow("connection dropped") << "fail 3";
    QTest::newRow("HTML page with status 200") << "html";
    QTest::newRow("bare table, no archive") << "nozip";
    QTest::newRow("archive cut short") << "malformed";
}

void TestWQPDataMap::failingSiteStillCompletes()
{
    // The failing site counts toward the progress: the run ends with the
    // window hidden and the completion told, the other sites filed.
    QFETCH(QString, fault);
    putReply("GOOD-1", { "GOOD-1|2020-02-01|10:00:00|Nitrate|1|mg/L" });
    putReply("GOOD-2", { "GOOD-2|2020-02-01|10:00:00|Nitrate|2|mg/L" });
    putReply("BAD-1", { "BAD-1|2020-02-01|10:00:00|Nitrate|3|mg/L" });
    // Only BAD-1's target carries the fault.
    QVERIFY(m_Web.injectFault(resultTarget("BAD-1") + QLatin1Char(' ') + fault));
    ZWQP_DM map;
    map.m_Analyte = QStringLiteral("Nitrate");
    WQP_DMRetriever retriever(&map);
    QSignalSpy completed(&retriever, &WQP_DMRetriever::DataRequestCompleted);
    retriever.RequestData({ mapSite("GOOD-1"), mapSite("BAD-1"), mapSite("GOOD-2") });
    QCOMPARE(completed.count(), 1);
    QVERIFY(!retriever.m_Progress->isVisible());
    QCOMPARE(retriever.m_Pending, 0);
    // All three sites count toward the progress, the failing one included.
    QCOMPARE(retriever.m_Progress->value(), 3);
    QVERIFY(retriever.m_Replies.isEmpty());
    QCOMPARE(seriesTexts(map), QStringList({ "GOOD-1:1", "GOOD-2:2" }));
}

void TestWQPDataMap::stopDropsLateReplies()
{
    putReply("LATE-1", { "LATE-1|2020-02-01|10:00:00|Nitrate|1|mg/L" });
    putReply("LATE-2", { "LATE-2|2020-02-01|10:00:00|Nitrate|2|mg/L" });
    // A prefix fault delays every result search so Stop can come while both requests are open.
    QVERIFY(m_Web.injectFault(QStringLiteral("/data/Result/search delay 2 1500")));
    ZWQP_DM map;
    map.m_Analyte = QStringLiteral("Nitrate");
    WQP_DMRetriever retriever(&map);
    QSignalSpy completed(&retriever, &WQP_DMRetriever::DataRequestCompleted);
    // The spy follows the retriever's own manager to see the stopped replies finish.
    QSignalSpy finished(&retriever.m_Manager, &QNetworkAccessManager::finished);
    // The window's only push button is its Stop button.
    QPushButton* stop = retriever.m_Progress->findChild<QPushButton*>();
    QVERIFY(stop);
    QCOMPARE(stop->text(), QStringLiteral("Stop"));
    const int before = m_Web.receivedCount();
    // Stop once devweb holds both requests.
    QTimer poll;
    connect(&poll, &QTimer::timeout, stop, [&]() {
        if (m_Web.receivedCount() >= before + 2)
            stop->click();
    });
    poll.start(10);
    retriever.RequestData({ mapSite("LATE-1"), mapSite("LATE-2") });
    poll.stop();
    // The stop sets m_Aborted, hides the window, drops the replies and tells no completion.
    QVERIFY(retriever.m_Aborted);
    QVERIFY(!retriever.m_Progress->isVisible());
    QVERIFY(retriever.m_Replies.isEmpty());
    QCOMPARE(completed.count(), 0);
    // Both requests were cut off and passed by.
    QTRY_COMPARE(finished.count(), 2);
    QVERIFY(map.m_SeriesTable.isEmpty());
}

void TestWQPDataMap::stopDuringAReadingKeepsItsReply()
{
    // A reply long enough that its reading lets events through; Stop comes
    // in those events. The reading goes on to its end and files its series;
    // the reply is released only after it.
    QStringList rows;
    // Minute and second come from the index: i = 61 gives 10:01:01 with value 61.
    for (int i = 0; i < 60000; ++i)
        rows << QStringLiteral("BIG-1|2020-02-01|10:%1:%2|Nitrate|%3|mg/L").arg(i / 60 % 60, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0')).arg(i);
    putReply("BIG-1", rows);
    ZWQP_DM map;
    map.m_Analyte = QStringLiteral("Nitrate");
    WQP_DMRetriever retriever(&map);
    QSignalSpy completed(&retriever, &WQP_DMRetriever::DataRequestCompleted);
    // The QPointer becomes null once the reply is deleted.
    QPointer<QNetworkReply> reading;
    bool aliveAfterStop = false;
    bool stopped = false;
    QTimer::singleShot(0, &retriever, [&]() {
        // Once the single request is out, its reply is the only one held.
        QVERIFY(retriever.m_Replies.size() == 1);
        reading = retriever.m_Replies.first();
        // Told just before the manager hands the reply over for reading.
        connect(reading, &QNetworkReply::readChannelFinished, &retriever, [&]() {
            // This zero timer runs in the events the reading lets through, which is where Stop
            // arrives.
            QTimer::singleShot(0, &retriever, [&]() {
                retriever.Abort();
                stopped = true;
                // Whatever was let go at that level would go now.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                aliveAfterStop = !reading.isNull();
            });
        });
    });
    retriever.RequestData({ mapSite("BIG-1") });
    QVERIFY(stopped);
    // The reply still exists right after Stop, while its reading is under way.
    QVERIFY(aliveAfterStop);
    QCOMPARE(completed.count(), 0);
    QVERIFY(!retriever.m_Progress->isVisible());
    // The reading went on to file all 60000 results despite the stop.
    QCOMPARE(map.m_SeriesTable.size(), 1);
    QCOMPARE(map.m_SeriesTable.value("BIG-1")->m_Records.size(), 60000);
    // The reply is released later, once the reading is done.
    QTRY_VERIFY(reading.isNull());
}

void TestWQPDataMap::retrieveAggregatesTheDemoSites()
{
    // Demo sites with nitrate results: each record counts the site's
    // nitrate rows, an empty value as a zero.
    QFile results(m_Web.dataFolder() + QStringLiteral("/portal/results.txt"));
    QVERIFY(results.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = results.readAll().split('\n');
    const QList<QByteArray> header = lines.first().split('\t');
    // Columns are found by name in the header line.
    const int siteColumn = header.indexOf("MonitoringLocationIdentifier");
    const int nameColumn = header.indexOf("CharacteristicName");
    const int valueColumn = header.indexOf("ResultMeasureValue");
    QMap<QString, QList<double>> nitrate;
    for (const QByteArray& line : lines.mid(1)) {
        const QList<QByteArray> fields = line.split('\t');
        // Only complete lines of characteristic Nitrate count; an empty value reads as 0.
        if (fields.size() == header.size() && fields[nameColumn] == "Nitrate")
            nitrate[QString::fromUtf8(fields[siteColumn])].append(fields[valueColumn].toDouble());
    }
    QVERIFY(nitrate.size() >= 3);

    ZWQP_DM map;
    map.m_Analyte = QStringLiteral("Nitrate");
    // The expected records count every nitrate row of a site, so the span must include all of
    // them.
    map.m_StartDateTime = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
    map.m_EndDateTime = QDateTime(QDate(2030, 1, 1), QTime(0, 0));
    // Retrieve sets the unit back to All, as checked after it.
    map.m_Unit = QStringLiteral("mg/L");
    QStringList expected;
    // QMap's keys come sorted, so the first three sites are the same on every run.
    for (const QString& site : nitrate.keys().mid(0, 3)) {
        map.m_Sites.append(mapSite(site));
        const QList<double>& values = nitrate.value(site);
        double sum = 0.0;
        for (double value : values)
            sum += value;
        // Formatted as recordTexts formats a record, so the two lists compare directly.
        expected << QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(site)
                        .arg(values.size())
                        .arg(sum / values.size())
                        .arg(*std::min_element(values.cbegin(), values.cend()))
                        .arg(*std::max_element(values.cbegin(), values.cend()));
    }
    expected.sort();
    // A series left from before must be gone after Retrieve.
    map.m_SeriesTable.insert("STALE", new NWQMCTimeSeries("STALE", "STALE"));
    // Retrieve downloads and aggregates before it returns, and returns true when records were
    // made.
    QVERIFY(map.Retrieve());
    QVERIFY(map.m_Retriever);
    QCOMPARE(map.m_Unit, QStringLiteral("All"));
    QVERIFY(map.m_Units.first() == QLatin1String("All"));
    // The unit text comes from the demo data, so either case is accepted.
    QVERIFY(map.m_Units.contains(QStringLiteral("mg/l")) || map.m_Units.contains(QStringLiteral("mg/L")));
    QVERIFY(!map.m_SeriesTable.contains("STALE"));
    QCOMPARE(map.m_SeriesTable.size(), 3);
    QCOMPARE(recordTexts(map), expected);
    // Retrieve leaves the classification without a reference value.
    QCOMPARE(map.m_Classification.m_ReferenceValue, ClassificationParameters::NoReference);

    // No site answers anything in the span: false, no record.
    map.m_StartDateTime = QDateTime(QDate(1950, 1, 1), QTime(0, 0));
    map.m_EndDateTime = QDateTime(QDate(1960, 1, 1), QTime(0, 0));
    QVERIFY(!map.Retrieve());
    QVERIFY(map.m_MapRecords.isEmpty());

    // While the map is being destroyed nothing is fetched.
    map.m_Destroying = true;
    const int received = m_Web.receivedCount();
    QVERIFY(!map.Retrieve());
    QCOMPARE(m_Web.receivedCount(), received);
}

QTEST_MAIN(TestWQPDataMap)
#include "tst_wqpdatamap.moc"
