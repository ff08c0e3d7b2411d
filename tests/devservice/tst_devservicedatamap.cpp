// The local data service's data maps through the program's own client: per well or station the
// average, minimum, maximum and number of an analyte's results in an area and a span, with results
// below detection read by the non-detect option the request carries as ND_Option.
#include "support/DevService.h"
#include "support/SqliteFile.h"

#include "service/ServiceProxies.h"

#include "soapDataService2SoapProxy.h"

#include <QMap>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The area and span of the cases: part of the valley, six years.
const double MinLongitude = -122.0;
const double MaxLongitude = -121.5;
const double MinLatitude = 38.0;
const double MaxLatitude = 40.0;
// The span is written year first so that SQLite's text comparison in expectedSites orders it as
// dates; it is the same span that dataMap sends in the service's month/day/year form.
const char* const FirstDay = "2010-01-01 00:00:00";
const char* const LastDay = "2015-12-31 23:59:59";

// The value of a result under a non-detect option: the result, else its detection limit over the
// square root of 2 (option 0), over 2 (option 1), or 0.
double resultValue(const QString& result, double limit, int option)
{
    // A result field read as "<null>" marks a result below detection; any other text is parsed as
    // the value itself.
    if (result != QLatin1String("<null>"))
        return result.toDouble();
    // With a detection limit of 2.0, option 0 gives about 1.41421, option 1 gives 1.0, and option
    // 2 or any other option gives 0.
    return option == 0 ? limit / std::sqrt(2.0) : option == 1 ? limit / 2.0 : 0.0;
}

QString number(double value)
{
    // Both the service's values and the locally computed ones go through this rounding to six
    // significant digits, e.g. 1.41421356 becomes "1.41421", so they can be compared as text.
    return QString::number(value, 'g', 6);
}

// "<id> <name> <longitude> <latitude> <average> <min> <max> <count> <unit> <top> <bottom>" per site.
QString siteLine(const ns1__DataMappingRecord& site)
{
    // A site without a name gives an empty field. The field order must match the one that
    // expectedSites builds, because the tests compare the two lists line by line.
    return QStringList{QString::number(site.ID), QString::fromStdString(site.SiteName ? *site.SiteName : ""),
                       number(site.longitude), number(site.latitude), number(site.average), number(site.minValue),
                       number(site.maxValue), QString::number(site.valueCount), QString::number(site.LengthUnitID),
                       number(site.minPerforation), number(site.maxPerforation)}
        .join(QLatin1Char(' '));
}

} // namespace

class TestDevServiceDataMap : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void sitesOfTheAreaAndSpan_data();
    void sitesOfTheAreaAndSpan();
    void pagesOfTheSites();
    void refusedRequests_data();
    void refusedRequests();

private:
    // One page of a data map; false when the call failed or answered no array.
    bool dataMap(int domain, int analyte, int ndOption, int startingRecord, int requestedChunkSize,
                 QStringList& sites, const std::string& minDt = "01/01/2010 12:00:00 AM");
    // The sites the demo database gives for the case, computed here from its rows.
    QStringList expectedSites(int domain, int analyte, int ndOption) const;

    // m_Account, m_Password and m_Database are members because the request holds pointers to them,
    // so they must outlive each call.
    DevService m_Service;
    std::unique_ptr<DataService2SoapProxy> m_Proxy;
    std::string m_Account, m_Password, m_Database = "DemoValley";
};

void TestDevServiceDataMap::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    m_Account = m_Service.account().toStdString();
    m_Password = m_Service.password().toStdString();
}

void TestDevServiceDataMap::init()
{
    // A new proxy before every test keeps a fault string left by one test from being read by the
    // next.
    m_Proxy = std::make_unique<DataService2SoapProxy>();
    ServiceProxies::configure(*m_Proxy, m_Service.endpoint());
}

bool TestDevServiceDataMap::dataMap(int domain, int analyte, int ndOption, int startingRecord,
                                    int requestedChunkSize, QStringList& sites, const std::string& minDt)
{
    // The dates are copied into locals because the request takes pointers to strings; minDt can be
    // overridden so that refusedRequests can send text that is no date.
    std::string from = minDt;
    std::string to = "12/31/2015 11:59:59 PM";
    _ns1__GetDataMap request;
    request.Domain = domain;
    // Matrix 1 matches the s.MatrixID = 1 filter of the local queries in expectedSites.
    request.MatrixID = 1;
    request.AnalyteID = analyte;
    request.MeasurementMethodID = 0;
    request.ND_USCOREOption = ndOption;
    request.minLongitude = MinLongitude;
    request.maxLongitude = MaxLongitude;
    request.minLatitude = MinLatitude;
    request.maxLatitude = MaxLatitude;
    request.minDt = &from;
    request.maxDt = &to;
    request.startingRecord = startingRecord;
    // A chunk size of -1 asks for every site at once; pagesOfTheSites relies on this.
    request.requestedChunkSize = requestedChunkSize;
    request.UserName = &m_Account;
    request.Password = &m_Password;
    request.UserID = 1;
    request.databaseName = &m_Database;
    _ns1__GetDataMapResponse response;
    // On a failed call or a missing result array, sites is left untouched and the fault stays
    // readable on the proxy.
    if (m_Proxy->GetDataMap(&request, response) != SOAP_OK || !response.GetDataMapResult)
        return false;
    for (const ns1__DataMappingRecord* site : response.GetDataMapResult->DataMappingRecord)
        sites << siteLine(*site);
    return true;
}

// Values are gathered per site ID in a QMap, so the expected lines come out in ascending ID order.
// The comparison therefore also requires the service to return its sites in that order.
QStringList TestDevServiceDataMap::expectedSites(int domain, int analyte, int ndOption) const
{
    const bool wells = domain == 1;
    const QString sql = wells
        ? QStringLiteral("select s.WellID, r.ConvertedResultValue, r.ConvertedDetectionLimit from Sample s"
                         " join SampleResult r on r.SampleID = s.SampleID join Well w on w.WellID = s.WellID"
                         " join WellSite ws on ws.WellSiteID = w.WellSiteID where s.MatrixID = 1 and r.AnalyteID = %1"
                         " and s.SampleDate between '%2' and '%3' and ws.longitude between %4 and %5"
                         " and ws.latitude between %6 and %7")
        : QStringLiteral("select s.SWStationID, r.ConvertedResultValue, r.ConvertedDetectionLimit from SWSample s"
                         " join SWSampleResult r on r.SWSampleID = s.ID join SWStation ws"
                         " on ws.SWStationID = s.SWStationID where s.MatrixID = 1 and r.AnalyteID = %1"
                         " and s.SampleDate between '%2' and '%3' and ws.longitude between %4 and %5"
                         " and ws.latitude between %6 and %7");
    const QString valley = m_Service.databaseFile(QStringLiteral("DemoValley"));
    QMap<int, QList<double>> values;
    // The placeholders are filled in turn: %1 with the analyte, %2 and %3 with the span, and %4 to
    // %7 with the area bounds.
    for (const QString& row : SqliteFile::rows(valley, sql.arg(analyte)
                                                         .arg(QLatin1String(FirstDay), QLatin1String(LastDay))
                                                         .arg(MinLongitude)
                                                         .arg(MaxLongitude)
                                                         .arg(MinLatitude)
                                                         .arg(MaxLatitude))) {
        const QStringList fields = row.split(QLatin1Char('\t'));
        // Each row is tab separated as site ID, result (or "<null>"), and detection limit. The
        // non-detect option turns each row into one value before aggregation.
        values[fields[0].toInt()].append(resultValue(fields[1], fields[2].toDouble(), ndOption));
    }
    QStringList sites;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QList<double>& v = it.value();
        double sum = 0;
        for (double value : v)
            sum += value;
        const QString site = wells
            ? QStringLiteral("select w.WellName, ws.longitude, ws.latitude, w.LengthUnitID,"
                             " (select min(DepthTop) from WellPerforation where WellID = w.WellID),"
                             " (select max(DepthBottom) from WellPerforation where WellID = w.WellID)"
                             " from Well w join WellSite ws on ws.WellSiteID = w.WellSiteID where w.WellID = %1")
            : QStringLiteral("select [Name], longitude, latitude, -1, -999999, -999999 from SWStation"
                             " where SWStationID = %1");
        // A second query per site fetches its name, position, unit and perforation range. Stations
        // have no wells, so their query yields fixed -1 and -999999 values in place of these.
        const QStringList f = SqliteFile::rows(valley, site.arg(it.key())).value(0).split(QLatin1Char('\t'));
        // A well with no perforation rows gets null from the min/max subqueries, which is shown as
        // -999999, the same value that stations carry.
        const auto orMissing = [](const QString& text) {
            return number(text == QLatin1String("<null>") ? -999999.0 : text.toDouble());
        };
        // Every key received at least one value, so the division and min/max are defined. For
        // example, values 3, 1.41421 and 5 give an average of 3.13807, a min of 1.41421, a max of
        // 5 and a count of 3.
        sites << QStringList{QString::number(it.key()), f[0], number(f[1].toDouble()), number(f[2].toDouble()),
                             number(sum / v.size()), number(*std::min_element(v.begin(), v.end())),
                             number(*std::max_element(v.begin(), v.end())), QString::number(v.size()), f[3],
                             orMissing(f[4]), orMissing(f[5])}
                     .join(QLatin1Char(' '));
    }
    return sites;
}

void TestDevServiceDataMap::sitesOfTheAreaAndSpan_data()
{
    QTest::addColumn<int>("domain");
    QTest::addColumn<int>("analyte");
    QTest::addColumn<int>("ndOption");
    // Arsenic in wells and carbonate at stations are often below detection.
    QTest::newRow("wells, limit over root 2") << 1 << 12 << 0;
    QTest::newRow("wells, half the limit") << 1 << 12 << 1;
    QTest::newRow("wells, zero") << 1 << 12 << 2;
    QTest::newRow("stations, half the limit") << 2 << 9 << 1;
}

void TestDevServiceDataMap::sitesOfTheAreaAndSpan()
{
    QFETCH(int, domain);
    QFETCH(int, analyte);
    QFETCH(int, ndOption);
    const QStringList expected = expectedSites(domain, analyte, ndOption);
    // More than one site is required so that the comparison also checks ordering and does not pass
    // on an empty or trivial result.
    QVERIFY(expected.size() > 1);
    QStringList sites;
    QVERIFY(dataMap(domain, analyte, ndOption, 0, 1000, sites));
    QCOMPARE(sites, expected);
    // The option reached the service: its log names the page with it.
    const QString logged = QStringLiteral("%1 1 %2 0 %3 0 1000").arg(domain).arg(analyte).arg(ndOption);
    QVERIFY(m_Service.operationsReceiving(logged).contains(QStringLiteral("GetDataMap")));
}

void TestDevServiceDataMap::pagesOfTheSites()
{
    QStringList whole;
    QVERIFY(dataMap(1, 12, 0, 0, -1, whole));
    QVERIFY(whole.size() > 5);
    QStringList paged;
    // Pages of five are appended in order; equality with the whole list shows that the pages
    // neither skip nor repeat a site. The earlier size check guarantees at least two pages.
    for (int start = 0; start < whole.size(); start += 5)
        QVERIFY(dataMap(1, 12, 0, start, 5, paged));
    QCOMPARE(paged, whole);
    QStringList beyond;
    // Starting exactly at the end must still succeed, but with an empty array rather than a fault.
    QVERIFY(dataMap(1, 12, 0, whole.size(), 5, beyond));
    QVERIFY(beyond.isEmpty());
}

void TestDevServiceDataMap::refusedRequests_data()
{
    QTest::addColumn<int>("domain");
    QTest::addColumn<QByteArray>("minDt");
    QTest::addColumn<QString>("reason");
    QTest::newRow("domain not served") << 3 << QByteArray("01/01/2010 12:00:00 AM")
                                       << "GetDataMap: domain 3 with matrix 1 is not served by the local data service.";
    QTest::newRow("text that is no date") << 1 << QByteArray("2010-01-01'; drop table Sample; --")
                             << "GetDataMap: invalid date.";
}

void TestDevServiceDataMap::refusedRequests()
{
    QFETCH(int, domain);
    QFETCH(QByteArray, minDt);
    QFETCH(QString, reason);
    QStringList sites;
    // The site and analyte arguments are valid, so the refusal can come only from the domain or
    // the date text.
    QVERIFY(!dataMap(domain, 12, 0, 0, 10, sites, minDt.toStdString()));
    const char* fault = soap_fault_string(m_Proxy.get());
    // A missing fault string reads as empty, so the comparison with the expected reason still
    // fails clearly.
    QCOMPARE(QString::fromUtf8(fault ? fault : ""), reason);
    // The Sample table must still have rows afterwards, which shows the date text was not run as
    // SQL.
    QVERIFY(!SqliteFile::rows(m_Service.databaseFile(QStringLiteral("DemoValley")),
                              QStringLiteral("select count(*) from Sample"))
                 .isEmpty());
}

QTEST_GUILESS_MAIN(TestDevServiceDataMap)
#include "tst_devservicedatamap.moc"
