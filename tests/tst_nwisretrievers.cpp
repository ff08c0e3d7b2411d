// The NWIS series retrievers against devweb's daily-value and field-
// measurement services: the requests of a retrieval and their progress,
// stored sites and kinds, the WaterML replies stored as series, failing
// replies, "Stop" and a new retrieval right after it, sites outside the
// layer, the site number's encoding, and the layer or viewer going away in
// the middle of a parse. The WaterML reader itself on small documents.
#include "support/DevWeb.h"
#include "support/NWISSeriesFixture.h"

#include "layers/nwis/NWISTimeSeries.h"
#include "layers/nwis/NWISWaterMLParser.h"
#include "layers/nwis/NWIS_GWL_TimeSeriesRetriever.h"
#include "layers/nwis/NWIS_SWF_TimeSeriesRetriever.h"
#include "layers/nwis/ZNWISStationData.h"
#include "layers/nwis/ZNWISWellData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QNetworkReply>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Parameter code that most well tests ask for; the reader tests also build their parser with it,
// so stored series compare their m_ParameterCodes against this value.
const QString Depth = QStringLiteral("72019");

// The layer's series of a site in the order they were stored.
QList<NWISTimeSeries*> storedSeries(const ZNWISData& layer, const QString& site)
{
    // Callers compare statistic codes by position, so the list must come back in the order the
    // reply listed the series; the reversal below gives that order.
    QList<NWISTimeSeries*> series = layer.m_Series.values(site);
    std::reverse(series.begin(), series.end()); // a multi-hash lists the latest first
    return series;
}

// Collects each series' statistic code in list order, so comparing with a QStringList checks both
// the codes and their order; a series without a code shows up as an empty string.
QStringList statisticCodes(const QList<NWISTimeSeries*>& series)
{
    QStringList codes;
    for (const NWISTimeSeries* one : series)
        codes << one->m_StatisticCode;
    return codes;
}

// Wraps the given series markup in a timeSeriesResponse root whose ns1 prefix is bound to the
// WaterML 1.1 namespace, so reader rows only need to write the timeSeries elements.
QString waterML(const QString& series)
{
    return QStringLiteral("<?xml version=\"1.0\"?><ns1:timeSeriesResponse "
                          "xmlns:ns1=\"http://www.cuahsi.org/waterML/1.1/\">%1</ns1:timeSeriesResponse>")
        .arg(series);
}

} // namespace

// Runs the retrievers against a devweb started once for the whole case. The site lists are picked
// once and shared by every test, while devweb's request counters keep growing across tests and
// rows.
class TestNWISRetrievers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void eachLayerKindMakesItsRetriever();
    void requestsAndProgress_data();
    void requestsAndProgress();
    void storedKindsAreNotAskedAgain();
    void threeStatisticsInDocumentOrder();
    void fieldMeasurementsAsWritten();
    void siteWithoutDataStoresOneEmptySeries();
    void failingReplies_data();
    void failingReplies();
    void stopDropsTheRepliesStillOut();
    void newRetrievalRightAfterStop();
    void sitesOutsideTheLayerSettleAtOnce();
    void siteNumberStaysOneQueryValue();
    void otherDialogsAskForNoCodes();
    void goneInTheMiddleOfAParse_data();
    void goneInTheMiddleOfAParse();

    void readerOnDocuments_data();
    void readerOnDocuments();
    void readerKeepsTheLastStatisticCode();
    void dateTimesAsWritten_data();
    void dateTimesAsWritten();

private:
    // A well layer (a station layer) holding the sites, its retriever
    // pointed at devweb.
    std::unique_ptr<ZNWISData> layer(const QStringList& sites, bool stations = false);
    // Waits until the retriever has settled every request.
    bool settled(const NWISTimeSeriesRetriever& retriever);

    DevWeb m_Web;
    std::unique_ptr<NWISSeriesFixture> m_Demo;
    QStringList m_DailySites;       // daily values and field measurements
    QStringList m_FieldOnlySites;   // field measurements only
    QStringList m_Stations;
};

void TestNWISRetrievers::initTestCase()
{
    // QSignalSpy can only record QNetworkAccessManager::finished if its QNetworkReply* argument is
    // a registered metatype.
    qRegisterMetaType<QNetworkReply*>();
    QString error;
    // A failure in initTestCase stops the whole case, so no test runs without devweb; the error
    // text becomes the failure message.
    QVERIFY2(m_Web.start(&error), qPrintable(error));
    m_Demo = std::make_unique<NWISSeriesFixture>(m_Web);
    // Asks the fixture for up to three well sites that serve both kinds; the counts are checked
    // below because later tests index up to at(2) and at(1).
    m_DailySites = m_Demo->sites(QStringLiteral("GW"), QStringLiteral("dv,gw"), 3);
    m_FieldOnlySites = m_Demo->sites(QStringLiteral("GW"), QStringLiteral("gw"), 2);
    m_Stations = m_Demo->sites(QStringLiteral("ST"), QStringLiteral("dv"), 2);
    QCOMPARE(m_DailySites.size(), 3);
    QCOMPARE(m_FieldOnlySites.size(), 2);
    QCOMPARE(m_Stations.size(), 2);
}

void TestNWISRetrievers::init()
{
    // Faults stay in devweb until cleared, so each test and data row starts without one left over
    // from an earlier test.
    QVERIFY(m_Web.injectFault(QStringLiteral("clear")));
}

std::unique_ptr<ZNWISData> TestNWISRetrievers::layer(const QStringList& sites, bool stations)
{
    // The caller owns the layer, and the layer owns its retriever: resetting the pointer destroys
    // the retriever too, as goneInTheMiddleOfAParse checks with a QPointer.
    std::unique_ptr<ZNWISData> data;
    if (stations)
        data = std::make_unique<ZNWISStationData>();
    else
        data = std::make_unique<ZNWISWellData>();
    m_Demo->addSites(*data, sites);
    // Done here so that every retrieval in these tests reaches devweb.
    m_Demo->pointAtDevWeb(*data->m_Retriever);
    return data;
}

bool TestNWISRetrievers::settled(const NWISTimeSeriesRetriever& retriever)
{
    // qWaitFor keeps the event loop running, and that is how replies arrive. It returns false
    // after 20 seconds, so a retrieval that never settles fails the QVERIFY instead of hanging.
    return QTest::qWaitFor([&retriever]() { return retriever.m_Pending == 0 && retriever.m_InFlight == 0; }, 20000);
}

void TestNWISRetrievers::eachLayerKindMakesItsRetriever()
{
    // Each layer kind builds its own retriever subclass in its constructor and points it back at
    // itself. The progress dialog already exists, titled and modal, but stays hidden until a
    // retrieval starts.
    ZNWISWellData wells;
    ZNWISStationData stations;
    QVERIFY(qobject_cast<NWIS_GWL_TimeSeriesRetriever*>(wells.m_Retriever));
    QVERIFY(qobject_cast<NWIS_SWF_TimeSeriesRetriever*>(stations.m_Retriever));
    QCOMPARE(wells.m_Retriever->m_Data, &wells);
    QCOMPARE(stations.m_Retriever->m_Data, &stations);
    QCOMPARE(wells.m_Retriever->m_Progress->windowTitle(), QStringLiteral("NWIS"));
    QVERIFY(wells.m_Retriever->m_Progress->isModal());
    QVERIFY(!wells.m_Retriever->m_Progress->isVisible());
}

void TestNWISRetrievers::requestsAndProgress_data()
{
    // requests is the number of replies expected: one daily-value request per site, plus one
    // field-measurement request per well when manual values are asked for. For example, three
    // wells with manual values give 3 + 3 = 6.
    QTest::addColumn<bool>("stations");
    QTest::addColumn<int>("sites");
    QTest::addColumn<bool>("manual");
    QTest::addColumn<int>("requests");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("shownAtOnce");

    // maximum equals requests, except that a single request leaves the progress at maximum 0, a
    // busy indicator with no steps. Only the station row expects the progress to be visible before
    // the event loop runs.
    QTest::newRow("three wells with manual values") << false << 3 << true << 6 << 6 << false;
    QTest::newRow("three wells") << false << 3 << false << 3 << 3 << false;
    QTest::newRow("one well: busy indicator") << false << 1 << false << 1 << 0 << false;
    QTest::newRow("one well with manual values") << false << 1 << true << 2 << 2 << false;
    QTest::newRow("stations never ask for field measurements") << true << 2 << true << 2 << 2 << true;
}

void TestNWISRetrievers::requestsAndProgress()
{
    QFETCH(bool, stations);
    QFETCH(int, sites);
    QFETCH(bool, manual);
    QFETCH(int, requests);
    QFETCH(int, maximum);
    QFETCH(bool, shownAtOnce);

    // mid(0, sites) takes the first `sites` numbers of the list.
    const QStringList numbers = (stations ? m_Stations : m_DailySites).mid(0, sites);
    const QString codes = stations ? QStringLiteral("00060") : Depth;
    auto data = layer(numbers, stations);
    NWISTimeSeriesRetriever* retriever = data->m_Retriever;
    QSignalSpy available(retriever, &NWISTimeSeriesRetriever::DataAvailable);
    // devweb counts requests from its start, so each target is counted before the retrieval and
    // compared as a difference afterwards.
    const int before = m_Web.receivedCount();
    QList<int> dailyBefore, fieldBefore;
    for (const QString& site : numbers) {
        dailyBefore << m_Web.requestCount(NWISSeriesFixture::dailyValuesTarget(site, codes));
        fieldBefore << m_Web.requestCount(NWISSeriesFixture::fieldMeasurementsTarget(site, codes));
    }

    retriever->RetrieveSeries(codes, manual, numbers);
    // Checked right after the call and before any event processing, so RetrieveSeries issues every
    // request and sets up the progress synchronously.
    QCOMPARE(retriever->m_InFlight, requests);
    QCOMPARE(retriever->m_Progress->maximum(), maximum);
    QCOMPARE(retriever->m_Progress->windowTitle(), QStringLiteral("Downloading Data from NWIS..."));
    QCOMPARE(retriever->m_Progress->isVisible(), shownAtOnce);
    QVERIFY(settled(*retriever));

    // Each request reaches devweb exactly once: three wells with manual values add 6 to the
    // received count.
    QCOMPARE(m_Web.receivedCount() - before, requests);
    for (int i = 0; i < numbers.size(); ++i) {
        QCOMPARE(m_Web.requestCount(NWISSeriesFixture::dailyValuesTarget(numbers[i], codes)), dailyBefore[i] + 1);
        // The field-measurement target grows only for wells asked for manual values; stations
        // never request it.
        QCOMPARE(m_Web.requestCount(NWISSeriesFixture::fieldMeasurementsTarget(numbers[i], codes)),
            fieldBefore[i] + (manual && !stations ? 1 : 0));
    }
    // DataAvailable fires once per settled request, and the progress hides again once nothing is
    // left.
    QCOMPARE(available.count(), requests);
    QVERIFY(!retriever->m_Progress->isVisible());
}

void TestNWISRetrievers::storedKindsAreNotAskedAgain()
{
    const QString site = m_DailySites.first();
    auto data = layer({ site });
    NWISTimeSeriesRetriever* retriever = data->m_Retriever;
    const QString daily = NWISSeriesFixture::dailyValuesTarget(site, Depth);
    const QString field = NWISSeriesFixture::fieldMeasurementsTarget(site, Depth);
    const int dailyBefore = m_Web.requestCount(daily);
    const int fieldBefore = m_Web.requestCount(field);
    retriever->RetrieveSeries(Depth, false, { site });
    QVERIFY(settled(*retriever));
    // The first retrieval asks for daily values only and stores three series, one per statistic.
    QCOMPARE(data->m_Series.count(site), 3);

    // The daily values are stored: they are announced at once, and only the
    // field measurements go out.
    QSignalSpy available(retriever, &NWISTimeSeriesRetriever::DataAvailable);
    retriever->RetrieveSeries(Depth, true, { site });
    // Already stored daily values are announced inside RetrieveSeries itself, before the event
    // loop runs; only the field request is counted as in flight.
    QCOMPARE(available.count(), 1);
    QCOMPARE(available.at(0).at(0).toString(), site);
    QCOMPARE(retriever->m_InFlight, 1);
    QVERIFY(settled(*retriever));
    QCOMPARE(m_Web.requestCount(daily), dailyBefore + 1);
    QCOMPARE(m_Web.requestCount(field), fieldBefore + 1);
    QCOMPARE(available.count(), 2);
    // Three daily series plus one field-measurement series.
    QCOMPARE(data->m_Series.count(site), 4);

    // Both kinds are stored now: nothing goes out.
    const int before = m_Web.receivedCount();
    retriever->RetrieveSeries(Depth, true, { site });
    QCOMPARE(retriever->m_InFlight, 0);
    QCOMPARE(retriever->m_Pending, 0);
    // With both kinds stored, the call announces each kind synchronously, two more signals (2 + 2
    // = 4), and issues nothing.
    QCOMPARE(available.count(), 4);
    QCOMPARE(m_Web.receivedCount(), before);
}

void TestNWISRetrievers::threeStatisticsInDocumentOrder()
{
    const QString site = m_DailySites.at(1);
    auto data = layer({ site });
    QSignalSpy available(data->m_Retriever, &NWISTimeSeriesRetriever::DataAvailable);
    data->m_Retriever->RetrieveSeries(Depth, false, { site });
    QVERIFY(settled(*data->m_Retriever));
    QCOMPARE(available.count(), 1);

    const QList<NWISTimeSeries*> series = storedSeries(*data, site);
    // Storage order follows the reply; the test treats the three series as maximum, minimum and
    // mean, in that order.
    QCOMPARE(statisticCodes(series), QStringList({ "00001", "00002", "00003" }));
    const NWISTimeSeries* maximum = series.at(0);
    const NWISTimeSeries* minimum = series.at(1);
    const NWISTimeSeries* mean = series.at(2);
    for (const NWISTimeSeries* one : series) {
        QCOMPARE(one->m_SiteID, site);
        QCOMPARE(one->m_SiteName, data->m_Sites.value(site).m_SiteName);
        QCOMPARE(one->m_ParameterCodes, Depth);
        QCOMPARE(one->m_Kind, int(NWISTimeSeries::DailyValues));
        QCOMPARE(one->m_NoDataValue, -999999.0);
        QCOMPARE(one->m_CurveBuilt, false);
        // All three statistics cover the same days, so their record counts match.
        QCOMPARE(one->m_Records.size(), mean->m_Records.size());
    }
    // Daily values up to the last day of the demo series, every 97th missing.
    QVERIFY(mean->m_Records.size() > 5000);
    QCOMPARE(mean->m_Records.last().m_DateTime, QDateTime(QDate(2024, 12, 31), QTime(0, 0)));
    QCOMPARE(mean->m_Records.last().m_Qualifiers, QStringLiteral("P"));
    QCOMPARE(mean->m_Records.first().m_Qualifiers, QStringLiteral("A"));
    // Index 96 is the 97th record, the first one that is missing; it holds the no-data value.
    QCOMPARE(mean->m_Records.at(96).m_Value, -999999.0);
    QCOMPARE(mean->m_Records.at(0).m_DateTime.daysTo(mean->m_Records.at(1).m_DateTime), 1);
    // Only the 96 records before that first missing value are compared.
    for (int i = 0; i < 96; ++i) {
        QVERIFY(maximum->m_Records.at(i).m_Value >= mean->m_Records.at(i).m_Value);
        QVERIFY(minimum->m_Records.at(i).m_Value <= mean->m_Records.at(i).m_Value);
    }

    // The well on the meridian has one series at noon instead.
    const QString noonWell = QStringLiteral("385400121300001");
    // For this hard-coded site the fixture serves a single series with another statistic code, and
    // only that one is stored.
    auto noon = layer({ noonWell });
    noon->m_Retriever->RetrieveSeries(Depth, false, { noonWell });
    QVERIFY(settled(*noon->m_Retriever));
    QCOMPARE(statisticCodes(storedSeries(*noon, noonWell)), QStringList({ "31200" }));
}

void TestNWISRetrievers::fieldMeasurementsAsWritten()
{
    const QString site = m_FieldOnlySites.first();
    auto data = layer({ site });
    data->m_Retriever->RetrieveSeries(Depth, true, { site });
    QVERIFY(settled(*data->m_Retriever));

    NWISTimeSeries* field = nullptr;
    for (NWISTimeSeries* series : storedSeries(*data, site))
        field = series->m_Kind == NWISTimeSeries::FieldMeasurements ? series : field;
    QVERIFY(field);
    QVERIFY(field->m_Records.size() > 10);
    for (const NWISTimeSeriesRecord& record : qAsConst(field->m_Records)) {
        QVERIFY(record.m_Qualifiers.isEmpty()); // the reply has them; field measurements drop them
        QVERIFY(record.m_DateTime.isValid());
        // The hour is kept as written in the reply, with no offset applied, as dateTimesAsWritten
        // checks for the reader.
        QVERIFY(record.m_DateTime.time().hour() >= 8 && record.m_DateTime.time().hour() < 16);
    }
}

void TestNWISRetrievers::siteWithoutDataStoresOneEmptySeries()
{
    // A field-only site asked for daily values, so the reply carries no series.
    const QString site = m_FieldOnlySites.at(1);
    auto data = layer({ site });
    NWISTimeSeriesRetriever* retriever = data->m_Retriever;
    QSignalSpy available(retriever, &NWISTimeSeriesRetriever::DataAvailable);
    retriever->RetrieveSeries(Depth, false, { site });
    QVERIFY(settled(*retriever));
    QCOMPARE(available.count(), 1);
    const QList<NWISTimeSeries*> series = storedSeries(*data, site);
    QCOMPARE(series.size(), 1);
    QVERIFY(series.first()->m_StatisticCode.isEmpty());
    QVERIFY(series.first()->m_Records.isEmpty());
    // With no noDataValue element in the reply, the series keeps the default -999999.
    QCOMPARE(series.first()->m_NoDataValue, -999999.0);

    // The empty series marks the site as asked.
    retriever->RetrieveSeries(Depth, false, { site });
    // The second call is answered from the stored empty series, synchronously and with no request.
    // The absolute count of 1 holds only while no other test asks for this site's daily values.
    QCOMPARE(available.count(), 2);
    QCOMPARE(retriever->m_InFlight, 0);
    QCOMPARE(m_Web.requestCount(NWISSeriesFixture::dailyValuesTarget(site, Depth)), 1);
}

void TestNWISRetrievers::failingReplies_data()
{
    // Each fault is appended to the daily-value target at injection; stored and announced are the
    // series count and signal count left after the retrieval settles.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("announced");

    // The network manager tries a closed connection again, so the fault
    // stays until it is cleared.
    QTest::newRow("connection closed") << QStringLiteral("fail 9") << 0 << 0;
    QTest::newRow("server error") << QStringLiteral("error 9 500") << 0 << 0;
    QTest::newRow("cut off") << QStringLiteral("cut 9") << 0 << 0;
    // The body ends early but as announced: the series read so far count.
    QTest::newRow("malformed") << QStringLiteral("malformed") << 2 << 1;
    // A reply that yields no series still stores one empty series and announces the site, like the
    // reader's rows for an empty body or a document without a series.
    QTest::newRow("an error page") << QStringLiteral("html") << 1 << 1;
    // An empty reply marks the site as asked, like one without series.
    QTest::newRow("an empty body") << QStringLiteral("empty") << 1 << 1;
}

void TestNWISRetrievers::failingReplies()
{
    QFETCH(QString, fault);
    QFETCH(int, stored);
    QFETCH(int, announced);

    const QString site = m_DailySites.at(2);
    auto data = layer({ site });
    NWISTimeSeriesRetriever* retriever = data->m_Retriever;
    QSignalSpy available(retriever, &NWISTimeSeriesRetriever::DataAvailable);
    // The fault applies only to this site's daily-value target; init clears it before the next
    // row.
    QVERIFY(m_Web.injectFault(NWISSeriesFixture::dailyValuesTarget(site, Depth) + QLatin1Char(' ') + fault));
    retriever->RetrieveSeries(Depth, false, { site });
    QVERIFY(settled(*retriever));
    QCOMPARE(data->m_Series.count(site), stored);
    QCOMPARE(available.count(), announced);
    // Failures still settle both counters and hide the progress, so settled() returns.
    QVERIFY(!retriever->m_Progress->isVisible());

    // Whatever failed is asked again next time.
    if (stored == 0) {
        QVERIFY(m_Web.injectFault(QStringLiteral("clear")));
        retriever->RetrieveSeries(Depth, false, { site });
        QVERIFY(settled(*retriever));
        QCOMPARE(data->m_Series.count(site), 3);
        QCOMPARE(available.count(), 1);
    }
}

void TestNWISRetrievers::stopDropsTheRepliesStillOut()
{
    auto data = layer(m_DailySites);
    NWISTimeSeriesRetriever* retriever = data->m_Retriever;
    // The delay applies to every target under /nwis/, which keeps all six requests (three sites,
    // two kinds) open long enough to press Stop.
    QVERIFY(m_Web.injectFault(QStringLiteral("/nwis/ delay 6 600")));
    QSignalSpy available(retriever, &NWISTimeSeriesRetriever::DataAvailable);
    QSignalSpy replies(&retriever->m_Network, &QNetworkAccessManager::finished);
    retriever->RetrieveSeries(Depth, true, m_DailySites);
    QCOMPARE(retriever->m_InFlight, 6);

    // "Stop" on the progress.
    auto* stop = retriever->m_Progress->findChild<QPushButton*>();
    QVERIFY(stop);
    QCOMPARE(stop->text(), QStringLiteral("Stop"));
    // The click acts synchronously: the abort flag is set and both counters drop to zero before
    // any reply arrives.
    stop->click();
    QVERIFY(retriever->m_Aborted);
    QCOMPARE(retriever->m_Pending, 0);
    QCOMPARE(retriever->m_InFlight, 0);
    // All six replies still finish at the network level, but none is stored or announced, and the
    // counters stay at zero instead of going negative.
    QTRY_COMPARE_WITH_TIMEOUT(replies.count(), 6, 20000);
    QVERIFY(data->m_Series.isEmpty());
    QCOMPARE(available.count(), 0);
    QCOMPARE(retriever->m_Pending, 0);
    QCOMPARE(retriever->m_InFlight, 0);
}

void TestNWISRetrievers::newRetrievalRightAfterStop()
{
    // The viewer's parameter changes while the first download waits: it
    // stops the retrieval and asks again at once, for the new parameter.
    const QString site = m_DailySites.first();
    const QString elevation = QStringLiteral("62611");
    auto data = layer({ site });
    NWISTimeSeriesRetriever* retriever = data->m_Retriever;
    // Only the first request, for Depth, is delayed, so it is still open when Abort runs.
    QVERIFY(m_Web.injectFault(NWISSeriesFixture::dailyValuesTarget(site, Depth) + QStringLiteral(" delay 1 800")));
    QSignalSpy available(retriever, &NWISTimeSeriesRetriever::DataAvailable);
    QSignalSpy replies(&retriever->m_Network, &QNetworkAccessManager::finished);
    retriever->RetrieveSeries(Depth, false, { site });
    retriever->Abort();
    retriever->RetrieveSeries(elevation, false, { site });
    // The aborted request is no longer counted; only the new request for elevation is in flight.
    QCOMPARE(retriever->m_InFlight, 1);
    // Both replies finish, but only the elevation series are stored and announced. The late Depth
    // reply is dropped even though a new retrieval is running by then.
    QTRY_COMPARE_WITH_TIMEOUT(replies.count(), 2, 20000);
    QVERIFY(settled(*retriever));

    QCOMPARE(m_Web.requestCount(NWISSeriesFixture::dailyValuesTarget(site, elevation)), 1);
    QCOMPARE(available.count(), 1);
    const QList<NWISTimeSeries*> series = storedSeries(*data, site);
    QCOMPARE(series.size(), 3);
    for (const NWISTimeSeries* one : series)
        QCOMPARE(one->m_ParameterCodes, elevation);
}

void TestNWISRetrievers::sitesOutsideTheLayerSettleAtOnce()
{
    const QString site = m_DailySites.first();
    auto data = layer({ site });
    NWISTimeSeriesRetriever* retriever = data->m_Retriever;
    QSignalSpy available(retriever, &NWISTimeSeriesRetriever::DataAvailable);
    const int before = m_Web.receivedCount();
    // The unknown number is requested like a layer site, with both kinds, and counted in Pending
    // and InFlight.
    retriever->RetrieveSeries(Depth, true, { QStringLiteral("999999999999999"), site });
    QCOMPARE(retriever->m_Pending, 2);
    QCOMPARE(retriever->m_InFlight, 2);
    QVERIFY(settled(*retriever));
    QCOMPARE(m_Web.receivedCount() - before, 2);
    QCOMPARE(available.count(), 2);
    QVERIFY(!retriever->m_Progress->isVisible());
    // Both requests are announced, but nothing is stored under the number the layer does not hold.
    QVERIFY(!data->m_Series.contains(QStringLiteral("999999999999999")));
}

void TestNWISRetrievers::siteNumberStaysOneQueryValue()
{
    const QString odd = QStringLiteral("12 34&sites=5");
    const QString codes = QStringLiteral("72020,62610");
    // The layer starts empty, and the site is inserted by hand so its number does not have to come
    // from the fixture.
    auto data = layer({});
    NWISSite site;
    site.m_SiteID = odd;
    data->m_Sites.insert(odd, site);
    data->m_Retriever->RetrieveSeries(codes, false, { odd });
    QVERIFY(settled(*data->m_Retriever));
    // Space, ampersand and equals sign are percent-encoded, so the number stays one query value;
    // the comma in the codes stays literal.
    QCOMPARE(m_Web.requestCount(
                 NWISSeriesFixture::dailyValuesTarget(QStringLiteral("12%2034%26sites%3D5"), QStringLiteral("72020,62610"))),
        1);
    // devweb knows no such site: one empty series under the number as given.
    QCOMPARE(data->m_Series.count(odd), 1);
}

void TestNWISRetrievers::otherDialogsAskForNoCodes()
{
    // Only the level viewer's choices count; another dialog with controls
    // of the same names asks for every parameter and no field measurements.
    QDialog dialog;
    // The dialog owns both controls as their parent, so they are destroyed with it at the end of
    // the test.
    auto* parameter = new QComboBox(&dialog);
    parameter->setObjectName(QStringLiteral("cbProperty"));
    parameter->addItem(QStringLiteral("Depth from land surface to water level"), Depth);
    auto* manual = new QCheckBox(&dialog);
    manual->setObjectName(QStringLiteral("cbShowManualValues"));
    manual->setChecked(true);

    const QString site = m_DailySites.first();
    auto data = layer({ site });
    data->m_Retriever->Retrieve(&dialog, { site });
    // One request with empty codes and no field request, although the check box is ticked.
    QCOMPARE(data->m_Retriever->m_InFlight, 1);
    QVERIFY(settled(*data->m_Retriever));
    QCOMPARE(m_Web.requestCount(NWISSeriesFixture::dailyValuesTarget(site, QString())), 1);
    QCOMPARE(data->m_Series.count(site), 9); // three parameters, three statistics each
}

void TestNWISRetrievers::goneInTheMiddleOfAParse_data()
{
    QTest::addColumn<bool>("removeLayer");
    QTest::newRow("viewer closed") << false;
    QTest::newRow("layer removed") << true;
}

void TestNWISRetrievers::goneInTheMiddleOfAParse()
{
    QFETCH(bool, removeLayer);

    // A long reply, parsed while the user acts.
    const QString site = m_DailySites.first();
    auto data = layer({ site });
    // resetting the layer inside the callback destroys the retriever; the QPointer turns null
    // instead of dangling, and the checks below rely on that.
    QPointer<NWISTimeSeriesRetriever> retriever = data->m_Retriever;
    // The injected reply is large, so the parse lasts long enough for actWhileParsing to run the
    // callback in the middle of it.
    QVERIFY(m_Web.injectFault(NWISSeriesFixture::dailyValuesTarget(site, Depth) + QStringLiteral(" dense 1 45000")));
    QSignalSpy available(retriever.data(), &NWISTimeSeriesRetriever::DataAvailable);
    retriever->RetrieveSeries(Depth, false, { site });

    QVERIFY(NWISSeriesFixture::actWhileParsing(retriever, [&]() {
        if (removeLayer)
            data.reset();
        else
            retriever->Abort(); // what closing the viewer does
    }));

    if (removeLayer) {
        // Only the retriever's destruction is checked; the test returns early, since the layer and
        // its series are gone.
        QTRY_VERIFY(retriever.isNull());
        return;
    }
    // An abort during a parse discards what was read so far and announces nothing.
    QCOMPARE(available.count(), 0);
    QVERIFY(data->m_Series.isEmpty());
    QCOMPARE(retriever->m_Pending, 0);
    QCOMPARE(retriever->m_InFlight, 0);
    // The next viewer downloads afresh.
    retriever->RetrieveSeries(Depth, false, { site });
    QVERIFY(settled(*retriever));
    QCOMPARE(data->m_Series.count(site), 3);
}

void TestNWISRetrievers::readerOnDocuments_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QStringList>("statistics");
    QTest::addColumn<QList<int>>("recordCounts");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<double>("noData");

    // Three values: a number, text that is not a number and an empty element. The no-data value
    // comes from the series' own noDataValue element.
    const QString mean = QStringLiteral("<ns1:timeSeries name=\"USGS:1:72019:00003\"><ns1:variable><ns1:noDataValue>"
                                        "-9999</ns1:noDataValue></ns1:variable><ns1:values>"
                                        "<ns1:value dateTime=\"2001-01-01T00:00:00.000\">1.5</ns1:value>"
                                        "<ns1:value dateTime=\"2001-01-02T00:00:00.000\">x</ns1:value>"
                                        "<ns1:value dateTime=\"2001-01-03T00:00:00.000\"/>"
                                        "</ns1:values></ns1:timeSeries>");
    QTest::newRow("no-data value, malformed and empty values")
        << waterML(mean) << true << QStringList { "00003" } << QList<int> { 3 } << QList<double> { 1.5, 0.0, 0.0 }
        << -9999.0;
    QTest::newRow("names whatever their capitals")
        << waterML(QStringLiteral("<TIMESERIES name=\"USGS:1:72019:00001\"><NoDataValue>-1</NoDataValue>"
                                  "<VALUE dateTime=\"2001-01-01T00:00:00\">2.25</VALUE></TIMESERIES>"))
        << true << QStringList { "00001" } << QList<int> { 1 } << QList<double> { 2.25 } << -1.0;
    QTest::newRow("values before any series are not read")
        << waterML(QStringLiteral("<value dateTime=\"2001-01-01T00:00:00\">7</value>"
                                  "<timeSeries name=\"USGS:1:72019:00002\"/>"))
        << true << QStringList { "00002" } << QList<int> { 0 } << QList<double> {} << -999999.0;
    QTest::newRow("broken document keeps the series read so far")
        << waterML(mean + QStringLiteral("<ns1:timeSeries name=\"USGS:1:72019:00001\"><ns1:values>"
                                         "<ns1:value dateTime=\"2001-01-01T00:00:00\">4</ns1:value><oops></ns1:values>"))
        << true << QStringList { "00003", "00001" } << QList<int> { 3, 1 } << QList<double> { 1.5, 0.0, 0.0, 4.0 }
        << -9999.0;
    QTest::newRow("empty body: one empty series")
        << QString() << true << QStringList { QString() } << QList<int> { 0 } << QList<double> {} << -999999.0;
    QTest::newRow("no series element: one empty series")
        << waterML(QStringLiteral("<ns1:queryInfo/>")) << true << QStringList { QString() } << QList<int> { 0 }
        << QList<double> {} << -999999.0;
}

void TestNWISRetrievers::readerOnDocuments()
{
    QFETCH(QString, body);
    QFETCH(bool, complete);
    QFETCH(QStringList, statistics);
    QFETCH(QList<int>, recordCounts);
    QFETCH(QList<double>, values);
    QFETCH(double, noData);

    // Site "1", site name "WELL", Depth, daily values and no earlier statistic code.
    NWISWaterMLParser parser(QStringLiteral("1"), QStringLiteral("WELL"), Depth, NWISTimeSeries::DailyValues, QString());
    QCOMPARE(parser.parse(body.toUtf8(), []() { return true; }), complete);
    // takeSeries hands over the series, so the test deletes them with qDeleteAll at the end.
    const QList<NWISTimeSeries*> series = parser.takeSeries();
    QCOMPARE(statisticCodes(series), statistics);
    QList<int> counts;
    QList<double> read;
    for (const NWISTimeSeries* one : series) {
        counts << one->m_Records.size();
        for (const NWISTimeSeriesRecord& record : one->m_Records)
            read << record.m_Value;
        QCOMPARE(one->m_SiteName, QStringLiteral("WELL"));
    }
    QCOMPARE(counts, recordCounts);
    QCOMPARE(read, values);
    // Every row yields at least one series, so first() is safe here; only the first series'
    // no-data value is checked.
    QCOMPARE(series.first()->m_NoDataValue, noData);
    qDeleteAll(series);
}

void TestNWISRetrievers::readerKeepsTheLastStatisticCode()
{
    // A name that does not split into four parts takes the code of the
    // last one that did, also from an earlier reply of the retrieval.
    NWISWaterMLParser parser(QStringLiteral("1"), QString(), Depth, NWISTimeSeries::DailyValues, QStringLiteral("00002"));
    QVERIFY(parser.parse(waterML(QStringLiteral("<timeSeries name=\"USGS:1:72019\"/>"
                                                "<timeSeries name=\"USGS:1:72019:00001\"/>"
                                                "<timeSeries name=\"USGS::72019:\"/>"
                                                "<timeSeries/>"))
                             .toUtf8(),
        []() { return true; }));
    const QList<NWISTimeSeries*> series = parser.takeSeries();
    // Trace: the three-part name takes "00002"; the four-part name sets "00001"; "USGS::72019:"
    // splits into four parts with an empty last part and sets ""; the nameless element then
    // inherits that "".
    QCOMPARE(statisticCodes(series), QStringList({ "00002", "00001", "", "" }));
    // The parser exposes the last code, here empty, so the next reply of a retrieval can carry it
    // on.
    QCOMPARE(parser.statisticCode(), QString());
    qDeleteAll(series);
}

void TestNWISRetrievers::dateTimesAsWritten_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected");

    const QDateTime quarterPastTen(QDate(1997, 5, 28), QTime(10, 15, 30));
    // A fraction is accepted, and a date alone reads as midnight.
    QTest::newRow("daily value with fraction") << "2001-03-04T00:00:00.000" << QDateTime(QDate(2001, 3, 4), QTime(0, 0));
    // An offset or Z is ignored: all three rows read 10:15:30.
    QTest::newRow("fraction and offset") << "1997-05-28T10:15:30.000-07:00" << quarterPastTen;
    QTest::newRow("offset") << "1997-05-28T10:15:30-08:00" << quarterPastTen;
    QTest::newRow("utc") << "1997-05-28T10:15:30Z" << quarterPastTen;
    QTest::newRow("date only") << "1997-05-28" << QDateTime(QDate(1997, 5, 28), QTime(0, 0));
    // An impossible day, text that is not a date and an empty string all give an invalid
    // QDateTime.
    QTest::newRow("no such day") << "1997-02-30T10:15:30" << QDateTime();
    QTest::newRow("not a date") << "yesterday" << QDateTime();
    QTest::newRow("empty") << "" << QDateTime();
}

void TestNWISRetrievers::dateTimesAsWritten()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    const QDateTime read = NWISWaterMLParser::readDateTime(text);
    // Date and time are compared separately, because QDateTime equality compares instants and
    // would depend on the result's time spec rather than on the wall-clock text.
    QCOMPARE(read.isValid(), expected.isValid());
    if (expected.isValid()) {
        QCOMPARE(read.date(), expected.date());
        QCOMPARE(read.time(), expected.time());
    }
}

QTEST_MAIN(TestNWISRetrievers)
#include "tst_nwisretrievers.moc"
