// The Piper-diagram sample retriever through the real SOAP path: the samples of wells and stations
// with the non-detect options, the filter of samples that cannot be drawn, paging and failures.
#include "support/DevService.h"
#include "support/SqliteFile.h"

#include "app/GAppData.h"
#include "service/DBPiperDiagramData.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceSettings.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// The samples as "<id> <site> <CO3 to 4 decimals> <HCO3>" lines.
QStringList linesOf(const std::vector<SampleResultForPiperDiagram>& records)
{
    QStringList lines;
    for (const SampleResultForPiperDiagram& r : records)
        lines << QStringLiteral("%1 %2 %3 %4").arg(r.SampleID).arg(r.WellID).arg(r.CO3, 0, 'f', 4).arg(r.HCO3);
    return lines;
}

SampleResultForPiperDiagram drawable()
{
    SampleResultForPiperDiagram s;
    s.SampleDateTime = 3.6e12;
    s.CACO3 = 180.0;
    s.SO4 = 40.0;
    s.Cl = 25.0;
    s.Ca = 30.0;
    s.Mg = 12.0;
    s.Na = 20.0;
    s.K = 2.0;
    s.CO3 = -999999.0;
    s.HCO3 = 210.0;
    return s;
}

} // namespace

class TestPiperSamples : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void drawableSamples_data();
    void drawableSamples();
    void samplesThroughTheService_data();
    void samplesThroughTheService();
    void wellSamplesVaryFromYearToYear_data();
    void wellSamplesVaryFromYearToYear();
    void incompleteSamplesAreLeftOut();
    void otherKindFetchesNothing();
    void failures();

private:
    // Path of the DemoValley database file behind the service, so the tests can query and edit
    // with SqliteFile the same rows that the retriever fetches.
    QString valley() const { return m_Service.databaseFile(QStringLiteral("DemoValley")); }
    // Counts how often operation appears among the operations that DevService reports as having
    // received text; comparing the count before and after a run isolates that run's own requests.
    int requests(const char* operation, const QString& text) const
    {
        return m_Service.operationsReceiving(text).count(QLatin1String(operation));
    }

    DevService m_Service;
    std::unique_ptr<GAppData> m_App;
    // Delays that ServiceAttempt asks for between attempts, recorded instead of slept by the hook
    // set in initTestCase; cleared before each test.
    QList<int> m_Waits;
};

void TestPiperSamples::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Service.connectProgram());
    // Retries only append their delay here, so a fault that fails three attempts shows up as two
    // waits of 1000 ms without slowing the test.
    ServiceAttempt::setWait([this](int ms) { m_Waits.append(ms); });
    m_App = std::make_unique<GAppData>();
    m_App->m_DatabaseName = "DemoValley";
}

void TestPiperSamples::init()
{
    m_Waits.clear();
    // Each data row or test sets its own non-detect option and faults, so both are reset here so
    // that none leaks into the next.
    m_App->m_NonDetectOption = 0;
    QVERIFY(m_Service.injectFault(QStringLiteral("clear")));
}

void TestPiperSamples::cleanupTestCase()
{
    m_App.reset();
    // A default Wait is installed, and the service settings are restored, so no later test in the
    // process inherits the recording hook.
    ServiceAttempt::setWait(ServiceAttempt::Wait());
    ServiceSettings::restoreDefaults();
}

void TestPiperSamples::drawableSamples_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("kept");

    // The empty field name matches no key of the field map and neither carbonate case, so the
    // unchanged drawable() sample is tested.
    QTest::newRow("complete") << "" << 0.0 << true;
    // Zero is a measured value, unlike the -999999 marker, so a sample with no sodium still draws.
    QTest::newRow("zero sodium") << "Na" << 0.0 << true;
    QTest::newRow("negative time") << "time" << -1.0 << false;
    // Each major ion gets its own row, named for example "Cl missing", that sets it to the -999999
    // marker.
    for (const char* ion : {"SO4", "Cl", "Ca", "Mg", "Na", "K"})
        QTest::newRow(qPrintable(QStringLiteral("%1 missing").arg(QLatin1String(ion)))) << ion << -999999.0 << false;
    // With alkalinity and bicarbonate both missing, a positive carbonate of 3.5 is enough to keep
    // the sample; in the next row a carbonate of -0.5 leaves no carbonate species at all.
    QTest::newRow("only carbonate of the three") << "CO3 only" << 0.0 << true;
    QTest::newRow("no carbonate species") << "none of three" << 0.0 << false;
}

void TestPiperSamples::drawableSamples()
{
    QFETCH(QString, field);
    QFETCH(double, value);
    QFETCH(bool, kept);

    SampleResultForPiperDiagram s = drawable();
    // Maps a row's field name to the member it overwrites, so one data column can pick any of the
    // seven values.
    const QMap<QString, double*> fields = {{"time", &s.SampleDateTime}, {"SO4", &s.SO4}, {"Cl", &s.Cl},
                                           {"Ca", &s.Ca}, {"Mg", &s.Mg}, {"Na", &s.Na}, {"K", &s.K}};
    if (fields.contains(field))
        *fields.value(field) = value;
    // The two carbonate rows are not keys of the map: they void alkalinity and bicarbonate and set
    // only the carbonate.
    if (field == QLatin1String("CO3 only") || field == QLatin1String("none of three")) {
        s.CACO3 = -1.0;
        s.HCO3 = -999999.0;
        s.CO3 = field == QLatin1String("CO3 only") ? 3.5 : -0.5;
    }
    QCOMPARE(DBPiperDiagramData::isDrawable(s), kept);
}

void TestPiperSamples::samplesThroughTheService_data()
{
    // Kind 0 asks for a well's samples and kind 1 for a station's, as the query and operation
    // choices in the test show.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("site");
    QTest::addColumn<int>("ndOption");
    QTest::addColumn<double>("nonDetectCO3");   // a carbonate below its limit of 1.0

    // The expected substitute for a carbonate under its limit of 1.0 by option: 0 gives 1.0 /
    // 1.4142 = 0.7071, 1 gives 0.5, 2 gives 0.
    QTest::newRow("well, limit over root 2") << 0 << 3 << 0 << 0.7071;
    QTest::newRow("well, half the limit") << 0 << 3 << 1 << 0.5;
    QTest::newRow("well, zero") << 0 << 3 << 2 << 0.0;
    QTest::newRow("station, limit over root 2") << 1 << 1 << 0 << 0.7071;
}

void TestPiperSamples::samplesThroughTheService()
{
    QFETCH(int, kind);
    QFETCH(int, site);
    QFETCH(int, ndOption);
    QFETCH(double, nonDetectCO3);

    m_App->m_NonDetectOption = ndOption;
    const bool well = kind == 0;
    // Sample ids in date order, the order in which the retriever's records are compared with them
    // below.
    const QString samples = well ? QStringLiteral("select SampleID from Sample where WellID = %1 order by SampleDate")
                                 : QStringLiteral("select ID from SWSample where SWStationID = %1 order by SampleDate");
    const QStringList ids = SqliteFile::rows(valley(), samples.arg(site));
    QVERIFY(!ids.isEmpty());
    // The parameter text of the single page request: site, option, first row 0 and the sample
    // count, for example "3 1 0 N" for well 3 with option 1 and N samples.
    const QString pageText = QStringLiteral("%1 %2 0 %3").arg(site).arg(ndOption).arg(ids.size());
    const char* pageOperation = well ? "GetSampleResultsForPiperDiagram2" : "GetSWSampleResultsForPiperDiagram2";
    // Earlier rows and tests have sent requests too, so only the increase over this count is
    // checked.
    const int before = requests(pageOperation, pageText);

    DBPiperDiagramData piper(site, kind, 0);
    QSignalSpy ends(&piper, &dataRetriever::actionEnds);
    piper.run();
    // 5 is the status that every successful run in these tests ends with, and the actionEnds
    // signal carries that status exactly once.
    QCOMPARE(piper.m_Status, 5);
    QCOMPARE(ends.size(), 1);
    QCOMPARE(ends.first().first().toInt(), 5);
    QCOMPARE(requests(pageOperation, pageText), before + 1);
    QCOMPARE(piper.m_PageSize, ids.size());

    // Every sample of the demo holds the major ions; the carbonate is mostly below its limit.
    QCOMPARE(int(piper.m_Records.size()), ids.size());
    // The analyte 4 results of the same samples in the same date order, which the expected lines
    // compare with each record's HCO3.
    const QString bicarbonate = well ? QStringLiteral("select r.ConvertedResultValue from Sample s join SampleResult r"
                                                      " on r.SampleID = s.SampleID where s.WellID = %1 and"
                                                      " r.AnalyteID = 4 order by s.SampleDate")
                                     : QStringLiteral("select r.ConvertedResultValue from SWSample s join SWSampleResult r"
                                                      " on r.SWSampleID = s.ID where s.SWStationID = %1 and"
                                                      " r.AnalyteID = 4 order by s.SampleDate");
    const QStringList hco3 = SqliteFile::rows(valley(), bicarbonate.arg(site));
    QStringList expected;
    // The carbonate is taken from the record itself, but any value other than the substitute must
    // lie above the limit of 1.0, so each sample is either substituted or measured above the
    // limit.
    for (int i = 0; i < ids.size(); ++i) {
        const double co3 = piper.m_Records[i].CO3;
        if (std::abs(co3 - nonDetectCO3) > 1e-4)
            QVERIFY2(co3 > 1.0, "a carbonate above its limit keeps its value");
        expected << QStringLiteral("%1 %2 %3 %4").arg(ids[i]).arg(site).arg(co3, 0, 'f', 4).arg(hco3[i].toDouble());
    }
    QCOMPARE(linesOf(piper.m_Records), expected);
    // At least one record must carry the substitute, which shows that the chosen option was
    // applied.
    QVERIFY(linesOf(piper.m_Records).join(QLatin1Char('\n')).contains(QString::number(nonDetectCO3, 'f', 4)));

    // A second run appends the samples again.
    piper.run();
    QCOMPARE(int(piper.m_Records.size()), 2 * ids.size());
}

void TestPiperSamples::wellSamplesVaryFromYearToYear_data()
{
    QTest::addColumn<int>("well");
    QTest::newRow("sampled each May") << 1;
    QTest::newRow("sampled each spring and fall") << 3;
}

// A well's samples do not all fall on one spot of its diagram: over the years the share of calcium
// in the cations or of chloride in the anions moves by several percent, while each sample's cations
// and anions still balance.
void TestPiperSamples::wellSamplesVaryFromYearToYear()
{
    QFETCH(int, well);
    DBPiperDiagramData piper(well, 0, 0);
    piper.run();
    QCOMPARE(piper.m_Status, 5);
    QVERIFY(piper.m_Records.size() >= 15);
    // The lows start at 100 and the highs at 0, so the first sample sets all four.
    double calciumLow = 100.0, calciumHigh = 0.0, chlorideLow = 100.0, chlorideHigh = 0.0;
    for (const SampleResultForPiperDiagram& r : piper.m_Records) {
        // mg/L divided by equivalent weights gives meq/L; drawable()'s cations give 30/20.04 +
        // 12/12.153 + 20/22.99 + 2/39.098 = 1.497 + 0.987 + 0.870 + 0.051 = 3.405.
        const double cations = r.Ca / 20.04 + r.Mg / 12.153 + r.Na / 22.99 + r.K / 39.098;
        // The carbonate is clamped at 0, so a -999999 marker or any negative value cannot reduce
        // the anion sum.
        const double anions = r.HCO3 / 61.017 + qMax(0.0, r.CO3) / 30.005 + r.SO4 / 48.03 + r.Cl / 35.453;
        // Calcium's percent of the cations; with drawable()'s values it is 1.497 / 3.405 = 44.0 %.
        const double calcium = 100.0 * r.Ca / 20.04 / cations;
        const double chloride = 100.0 * r.Cl / 35.453 / anions;
        calciumLow = qMin(calciumLow, calcium);
        calciumHigh = qMax(calciumHigh, calcium);
        chlorideLow = qMin(chlorideLow, chloride);
        chlorideHigh = qMax(chlorideHigh, chloride);
    }
    // A spread of 10 percentage points in either share is enough.
    QVERIFY2(calciumHigh - calciumLow >= 10.0 || chlorideHigh - chlorideLow >= 10.0,
             qPrintable(QStringLiteral("calcium %1 to %2 %, chloride %3 to %4 %")
                            .arg(calciumLow, 0, 'f', 1)
                            .arg(calciumHigh, 0, 'f', 1)
                            .arg(chlorideLow, 0, 'f', 1)
                            .arg(chlorideHigh, 0, 'f', 1)));

    // The cation and anion sums in meq/L, nitrate included, per sample.
    const QStringList sums = SqliteFile::rows(valley(), QStringLiteral(
        "select sum(case r.AnalyteID when 7 then r.ConvertedResultValue / 20.04"
        " when 21 then r.ConvertedResultValue / 12.153 when 36 then r.ConvertedResultValue / 22.99"
        " when 32 then r.ConvertedResultValue / 39.098 else 0 end),"
        " sum(case r.AnalyteID when 4 then r.ConvertedResultValue / 61.017"
        " when 9 then r.ConvertedResultValue / 30.005 when 47 then r.ConvertedResultValue / 48.03"
        " when 49 then r.ConvertedResultValue / 35.453 when 25 then r.ConvertedResultValue / 14.007 else 0 end)"
        " from Sample s join SampleResult r on r.SampleID = s.SampleID where s.WellID = %1 group by s.SampleID")
                                                              .arg(well));
    // One row per sample, and as many rows as records, so every sample of these wells is drawable.
    QCOMPARE(sums.size(), int(piper.m_Records.size()));
    for (const QString& row : sums) {
        const double cations = row.section(QLatin1Char('\t'), 0, 0).toDouble();
        const double anions = row.section(QLatin1Char('\t'), 1, 1).toDouble();
        // The sums may differ by up to 5 % of their total, for example cations 5.0 and anions 5.4:
        // 0.4 <= 0.52.
        QVERIFY2(std::abs(cations - anions) <= 0.05 * (cations + anions), qPrintable(row));
    }
}

void TestPiperSamples::incompleteSamplesAreLeftOut()
{
    // Well 12 holds 1001 nitrate samples without major ions: two pages, nothing drawable.
    DBPiperDiagramData nitrate(12, 0, 0);
    nitrate.run();
    QCOMPARE(nitrate.m_Status, 5);
    QVERIFY(nitrate.m_Records.empty());
    // The 1001 samples go out as two pages, rows 0 to 999 and then row 1000, and neither page
    // yields a drawable record.
    QCOMPARE(requests("GetSampleResultsForPiperDiagram2", QStringLiteral("12 0 0 1000")), 1);
    QCOMPARE(requests("GetSampleResultsForPiperDiagram2", QStringLiteral("12 0 1000 1")), 1);

    // Of well 6's samples, one loses its potassium (left out) and one its alkalinity and bicarbonate
    // while its carbonate is measured (kept).
    const QStringList ids = SqliteFile::rows(valley(), QStringLiteral("select SampleID from Sample where WellID = 6"
                                                                      " order by SampleDate"));
    QVERIFY(ids.size() > 2);
    QVERIFY(SqliteFile::exec(valley(), QStringLiteral("delete from SampleResult where SampleID = %1 and AnalyteID = 32;"
                                                      "delete from SampleResult where SampleID = %2 and AnalyteID in (1, 4);"
                                                      "update SampleResult set ConvertedResultValue = 4.5"
                                                      " where SampleID = %2 and AnalyteID = 9")
                                           .arg(ids[0], ids[1])));
    DBPiperDiagramData piper(6, 0, 0);
    piper.run();
    QCOMPARE(piper.m_Status, 5);
    // Only the sample without potassium is dropped.
    QCOMPARE(int(piper.m_Records.size()), ids.size() - 1);
    const SampleResultForPiperDiagram& first = piper.m_Records.front();
    // ids[0] was dropped, so the earliest remaining record is the sample whose carbonate was set.
    QCOMPARE(QString::number(first.SampleID), ids[1]);
    // Missing results come back as the -999999 marker, and the carbonate alone keeps the record.
    QCOMPARE(first.CACO3, -999999.0);
    QCOMPARE(first.HCO3, -999999.0);
    QCOMPARE(first.CO3, 4.5);
}

void TestPiperSamples::otherKindFetchesNothing()
{
    // Kind 2 is neither a well nor a station: the run sends no request text at all and ends once
    // with status 0.
    const int received = m_Service.receivedTextCount();
    DBPiperDiagramData piper(3, 2, 0);
    QSignalSpy ends(&piper, &dataRetriever::actionEnds);
    piper.run();
    QCOMPARE(piper.m_Status, 0);
    QCOMPARE(ends.size(), 1);
    QCOMPARE(ends.first().first().toInt(), 0);
    QCOMPARE(m_Service.receivedTextCount(), received);
}

void TestPiperSamples::failures()
{
    // The count fails three times.
    QVERIFY(m_Service.injectFault(QStringLiteral("GetNumberofSWSamples fail 3")));
    DBPiperDiagramData station(2, 1, 0);
    station.run();
    QCOMPARE(station.m_Status, 4);
    QCOMPARE(m_Waits, (QList<int>{1000, 1000}));

    // Well 12's nitrate samples get the major ions: 1001 drawable samples in pages of 1000.
    m_Waits.clear();
    // Each well-12 sample gets the value 1 for eight analytes, so all 1001 samples become
    // drawable.
    QVERIFY(SqliteFile::exec(valley(), QStringLiteral("insert into SampleResult (SampleID, AnalyteID, ConvertedResultValue)"
                                                      " select SampleID, a.value, 1 from Sample,"
                                                      " (select 1 as value union select 47 union select 49 union select 7"
                                                      " union select 21 union select 36 union select 32 union select 4) a"
                                                      " where WellID = 12")));
    // The fault makes one page answer with only 600 records.
    QVERIFY(m_Service.injectFault(QStringLiteral("GetSampleResultsForPiperDiagram2 short 1 600")));
    DBPiperDiagramData nitrate(12, 0, 0);
    nitrate.run();
    // A short page: the next request starts after the records that came.
    QCOMPARE(nitrate.m_Status, 5);
    QCOMPARE(int(nitrate.m_Records.size()), 1001);
    // The follow-up request asks for the 401 rows from row 600, 1001 - 600, rather than repeating
    // the page, and a short page is no failure, so there is no wait.
    QCOMPARE(requests("GetSampleResultsForPiperDiagram2", QStringLiteral("12 0 600 401")), 1);
    QVERIFY(m_Waits.isEmpty());

    // A page that answers without its array three times in a row fails the fetch.
    QVERIFY(m_Service.injectFault(QStringLiteral("GetSampleResultsForPiperDiagram2 omit 3")));
    DBPiperDiagramData omitted(12, 0, 0);
    omitted.run();
    // After three answers without the array the fetch fails and keeps no records, not even partial
    // ones.
    QCOMPARE(omitted.m_Status, 4);
    QVERIFY(omitted.m_Records.empty());
    QCOMPARE(m_Waits, (QList<int>{1000, 1000}));
}

QTEST_MAIN(TestPiperSamples)
#include "tst_pipersamples.moc"
