// The Stiff pattern map's data object: the balance tests, the sample rows,
// the station and sample statements through the real SOAP path (the texts
// the service receives and the samples it selects), the area polygon, the
// project stream with its restore by the user's rights, and station removal.
#include "support/SqliteFile.h"
#include "support/StationTestService.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "framework/XDialogSettings.h"
#include "layers/chemistry/StiffDialog.h"
#include "layers/chemistry/ZStiff.h"
#include "service/ZProject.h"
#include "support/PromptRecorder.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

// Registers the sample struct with Qt's meta-type system so the data-driven cases can carry whole
// samples as QTest columns and fetch them with QFETCH.
Q_DECLARE_METATYPE(SampleResultForStiffDiagram)

namespace {

// Sets a fixed rectangle and a two-year window that the data cases share, so their loads select
// the same demo stations and samples. The end date is midnight of the last day; endDayIncluded
// checks that this whole day is still selected.
void coverStiffValley(ZStiff& data)
{
    data.m_MinLongitude = -122.5;
    data.m_MaxLongitude = -121.0;
    data.m_MinLatitude = 38.0;
    data.m_MaxLatitude = 40.0;
    data.m_StartDate = QDateTime(QDate(2018, 1, 1), QTime(0, 0));
    data.m_EndDate = QDateTime(QDate(2019, 12, 31), QTime(0, 0));
}

// Returns the hex SHA-1 of the UTF-8 text, so a whole generated statement can be compared against
// one fixed string per case.
QString sha1Of(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// Serializes the object the way the project stream does. The stream version is set first so the
// reader in stiffReadBack decodes the same layout.
QByteArray stiffStreamOf(ZStiff& data)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(ZObjectData::StreamVersion);
    data.write(out);
    return bytes;
}

// Reads back what stiffStreamOf wrote. The leading object-type string must be consumed before
// read(), which expects to start at the object's own fields. read() may send id statements to the
// service, depending on the signed-in user's rights.
void stiffReadBack(const QByteArray& bytes, ZStiff& data)
{
    QDataStream in(bytes);
    in.setVersion(ZObjectData::StreamVersion);
    QString type;
    in >> type;
    data.read(in);
}

// A sample of the given ions (mg/L); the others 0, TDS as given.
SampleResultForStiffDiagram ions(double ca, double na, double cl, double tds = -1.0)
{
    SampleResultForStiffDiagram s;
    s.m_Calcium = ca;
    s.m_Sodium = na;
    s.m_Chloride = cl;
    s.m_TDS = tds;
    return s;
}

// Lists the sample ids in stored order, so cases can compare both which samples were selected and
// their order.
QList<int> sampleIds(const ZStiff& data)
{
    QList<int> ids;
    for (const SampleResultForStiffDiagram& s : data.m_Samples)
        ids << s.m_SampleID;
    return ids;
}

} // namespace

// Qt Test runs these slots in declaration order, not definition order. The two demo cases are
// declared before the cases that edit the demo database, so they see it unchanged.
class TestStiffData : public QObject
{
    Q_OBJECT
private slots:
    // Runs once. It starts the local SOAP service and demo database and sets project 1, which
    // creationDialog copies into its project entry.
    void initTestCase();
    // Runs before every case. It clears any injected service fault, signs in with an empty rights
    // list, and resets the non-detect option. This keeps cases from inheriting the rights or
    // option that an earlier case set.
    void init();

    void defaults();
    void ionBalance_data();
    void ionBalance();
    void tdsBalance_data();
    void tdsBalance();
    void recheckAndRemoval();
    void sampleRows_data();
    void sampleRows();
    void sampleStatements_data();
    void sampleStatements();
    // Before the cases that change the demo database.
    void demoMinorIonsFitTheSolids();
    void demoIncompleteSamplesLeftOut();
    void incompleteSamplesLeftOut();
    void missingTdsByOption();
    void endDayIncluded();
    void areaPolygon();
    void streamRoundTrip();
    void restoreKeepsVisibleStations();
    void retrieveWithoutStations();
    void creationDialog_data();
    void creationDialog();

private:
    // Path of the demo SQLite file that the service reads, which the cases edit directly through
    // SqliteFile.
    QString valley() const { return m_Service.valley(); }

    // Shared by every case. It holds the application object, the signed-in user and the counters
    // of the texts the service received.
    StationTestService m_Service;
};

void TestStiffData::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    m_Service.app->m_UserData->m_ProjectID = 1;
}

void TestStiffData::init()
{
    QVERIFY(m_Service.service.injectFault(QStringLiteral("clear")));
    m_Service.signIn({});
    m_Service.app->m_NonDetectOption = 0;
}

// Pins the constructor defaults that other cases rely on: 5 % ion tolerance, 20 % TDS tolerance,
// the ion check on and the TDS check off, and every group expanded. A fresh sample is drawn, and
// TDS -1 marks it as missing.
void TestStiffData::defaults()
{
    ZStiff data;
    QCOMPARE(QStringList({ data.m_ObjectType, data.m_Name, data.m_Kind, data.m_SubKind, data.m_Version }),
        QStringList({ "Stiff Pattern Map", "Stiff Pattern Map", "Stiff Pattern Map", "", "1.00" }));
    QCOMPARE(data.m_Opacity, 100.0);
    QVERIFY(data.m_Pickable);
    QCOMPARE(QList<int>({ data.m_DataType, data.m_Layer, data.m_MainLabel, data.m_LabelDisplay, data.m_SizeIndex,
                 data.m_WidthIndex }),
        QList<int>({ 0, 1000, 0, 0, 2, 2 }));
    QCOMPARE(data.m_Color, QColor(255, 0, 0, 255));
    QCOMPARE(data.m_IonBalanceTolerance, 5.0);
    QCOMPARE(data.m_TDSBalanceTolerance, 20.0);
    QVERIFY(data.m_CheckIonBalance && !data.m_CheckTDSBalance && data.m_ShowCenterAxis && !data.m_StationsLoaded);
    for (bool expanded : data.m_GroupExpanded)
        QVERIFY(expanded);
    // Index 2 is the default for both size and width, so their product is the default symbol
    // scale. Entry 6 of the size table is its last, which matches the clamp to 6 in
    // streamRoundTrip.
    QCOMPARE(data.m_SizeTable[2] * data.m_WidthTable[2], 1.5);
    QCOMPARE(data.m_SizeTable[6], 48.0);
    QCOMPARE(data.m_WidthTable[5], 1.0);
    const SampleResultForStiffDiagram sample;
    QVERIFY(sample.m_Drawn);
    QCOMPARE(sample.m_TDS, -1.0);
}

void TestStiffData::ionBalance_data()
{
    QTest::addColumn<SampleResultForStiffDiagram>("sample");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<bool>("ok");

    // Na 22.99 mg/L is 1 meq/L, Cl 35.45 mg/L too.
    QTest::newRow("zero sums fail") << ions(0, 0, 0) << 100.0 << false;
    QTest::newRow("balanced, no tolerance") << ions(0, 22.99, 35.45) << 0.0 << true;
    // 1 meq/L of cations against 0 of anions is a 100 % difference. It passes at tolerance 100 and
    // fails at 99.9, so a difference equal to the tolerance is accepted.
    QTest::newRow("difference equal to the tolerance") << ions(0, 22.99, 0) << 100.0 << true;
    QTest::newRow("difference above the tolerance") << ions(0, 22.99, 0) << 99.9 << false;
    // 2 meq/L of cations against 1: a third off.
    QTest::newRow("calcium counts twice") << ions(40.08, 0, 35.45) << 33.0 << false;
    QTest::newRow("within") << ions(40.08, 0, 35.45) << 34.0 << true;
}

void TestStiffData::ionBalance()
{
    QFETCH(SampleResultForStiffDiagram, sample);
    QFETCH(double, tolerance);
    QFETCH(bool, ok);
    QCOMPARE(ZStiff::ionBalanceOK(sample, tolerance), ok);
}

void TestStiffData::tdsBalance_data()
{
    QTest::addColumn<SampleResultForStiffDiagram>("sample");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<bool>("ok");

    // Calculated dissolved solids of Ca 100 mg/L: 100.
    QTest::newRow("zero calculated fails") << ions(0, 0, 0, 50) << 20.0 << false;
    QTest::newRow("ratio 0.99 passes") << ions(100, 0, 0, 99) << 20.0 << true;
    QTest::newRow("ratio below 0.99 fails") << ions(100, 0, 0, 98.9) << 20.0 << false;
    QTest::newRow("ratio 1 + t/100 passes") << ions(100, 0, 0, 120) << 20.0 << true;
    QTest::newRow("ratio above 1 + t/100 fails") << ions(100, 0, 0, 120.1) << 20.0 << false;
    QTest::newRow("t = 0 and ratio 1 passes") << ions(100, 0, 0, 100) << 0.0 << true;
    // TDS -1 is the missing marker. It must fail even though its ratio would otherwise be checked.
    QTest::newRow("missing TDS fails") << ions(100, 0, 0, -1) << 20.0 << false;
    // With t = 0 the total must be exactly 130: 4.43 × 10 + 0.6 × 100 + 0.7 + 25 = 44.3 + 60 +
    // 25.7 = 130. If carbonate or bicarbonate (500 each) were summed, the ratio would drop far
    // below 0.99 and the row would fail.
    SampleResultForStiffDiagram all = ions(0, 0, 0, 0);
    all.m_NitrateN = 10;       // 44.3
    all.m_Alkalinity = 100;    // 60
    all.m_Fluoride = 0.7;
    all.m_Silica = 25;
    all.m_Carbonate = 500;     // not counted
    all.m_Bicarbonate = 500;   // not counted
    all.m_TDS = 130.0;
    QTest::newRow("every term counted") << all << 0.0 << true;
}

void TestStiffData::tdsBalance()
{
    QFETCH(SampleResultForStiffDiagram, sample);
    QFETCH(double, tolerance);
    QFETCH(bool, ok);
    QCOMPARE(ZStiff::tdsBalanceOK(sample, tolerance), ok);
}

// Duplicated ids and samples check that rechecks cover every sample and that removal takes every
// copy. Sample a is 33.3 % off: it passes at 40 % and fails at 1 %. Sample b, Na 1 meq against Cl
// 1 meq, is balanced.
void TestStiffData::recheckAndRemoval()
{
    ZStiff data;
    data.m_StationIDs = QStringList { "4", "7", "4" };
    data.m_StationLocations = { { 4, ZPoint2D(1, 2) }, { 7, ZPoint2D(3, 4) } };
    data.m_StationNames = { { 4, "Four" }, { 7, "Seven" } };
    SampleResultForStiffDiagram a = ions(40.08, 0, 35.45, 100), b = ions(0, 22.99, 35.45, 100);
    a.m_StationID = 4;
    b.m_StationID = 7;
    data.m_Samples = { a, b, a };
    data.m_IonBalanceTolerance = 40.0;
    data.recheckIonBalance();
    QCOMPARE(data.m_Samples.at(0).m_IonBalanceOK, true);
    data.m_IonBalanceTolerance = 1.0;
    data.recheckIonBalance();
    QCOMPARE(data.m_Samples.at(0).m_IonBalanceOK, false);
    QCOMPARE(data.m_Samples.at(1).m_IonBalanceOK, true);
    // A 50 % tolerance allows ratios up to 1.5. Sample a computes 40.08 + 35.45 = 75.53 (ratio
    // 1.32), and sample b computes 22.99 + 35.45 = 58.44 (ratio 1.71).
    data.m_TDSBalanceTolerance = 50.0;
    data.recheckTDSBalance();
    QCOMPARE(data.m_Samples.at(0).m_TDSBalanceOK, true);   // 100 / 75.53
    QCOMPARE(data.m_Samples.at(1).m_TDSBalanceOK, false);  // 100 / 58.44

    // An id that appears nowhere changes nothing in any of the four containers.
    data.removeStation(99);
    QCOMPARE(data.m_StationIDs.size(), 3);
    QCOMPARE(data.m_Samples.size(), 3);
    QCOMPARE(data.m_StationLocations.size(), 2);
    // Both "4" entries and both samples of station 4 go, along with its location and name, leaving
    // only station 7's entries.
    data.removeStation(4);
    QCOMPARE(data.m_StationIDs, QStringList { "7" });
    QCOMPARE(data.m_StationLocations.keys(), QList<int> { 7 });
    QCOMPARE(data.m_StationNames.keys(), QList<int> { 7 });
    QCOMPARE(data.m_Samples.size(), 1);
    QCOMPARE(data.m_Samples.first().m_StationID, 7);
}

void TestStiffData::sampleRows_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("read");
    // The values are listed in that order, not in field order. Field 4 is alkalinity, field 5
    // calcium, and fields 13 to 16 are silica, fluoride, TDS and nitrate.
    QTest::addColumn<QList<double>>("values");   // silica, fluoride, TDS, nitrate, alkalinity, calcium

    // A row needs 16 tab-separated fields. This one has 15, so it is rejected.
    QTest::newRow("15 fields ignored") << "1\t2\t3/4/2019 9:30:00 AM\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12"
                                       << false << QList<double>();
    // Empty trailing fields read as 0, except TDS, which reads as the missing marker -1.
    QTest::newRow("empty minor ions and TDS")
        << "1\t2\t3/4/2019 9:30:00 AM\t120\t40\t12\t2.5\t30\t20\t15\t0\t140\t\t\t\t" << true
        << QList<double> { 0, 0, -1, 0, 120, 40 };
    QTest::newRow("all values") << "1\t2\t3/4/2019 9:30:00 AM\t120\t40\t12\t2.5\t30\t20\t15\t0\t140\t21\t0.3\t310\t1.2"
                                << true << QList<double> { 21, 0.3, 310, 1.2, 120, 40 };
    // Non-numeric text such as "n/a" or "x" reads as 0. A TDS written as "0" stays 0 rather than
    // becoming -1, since only an empty TDS is treated as missing.
    QTest::newRow("no number reads 0") << "1\t2\t3/4/2019 9:30:00 AM\tn/a\t\t12\t2.5\t30\t20\t15\t0\t140\tx\t\t0\t"
                                       << true << QList<double> { 0, 0, 0, 0, 0, 0 };
}

void TestStiffData::sampleRows()
{
    QFETCH(QString, row);
    QFETCH(bool, read);
    QFETCH(QList<double>, values);
    ZStiff data;
    SampleResultForStiffDiagram sample;
    // The sentinel shows that a rejected row leaves the sample untouched. A row that is read
    // overwrites it with field 1.
    sample.m_StationID = -5;
    QCOMPARE(data.sampleFromRow(row, sample), read);
    if (!read) {
        QCOMPARE(sample.m_StationID, -5);
        return;
    }
    QCOMPARE(sample.m_StationID, 1);
    QCOMPARE(sample.m_SampleID, 2);
    QCOMPARE(sample.m_SampleDate, XUtility::dateTimeToSeconds(QDateTime(QDate(2019, 3, 4), QTime(9, 30))));
    QCOMPARE((QList<double> { sample.m_Silica, sample.m_Fluoride, sample.m_TDS, sample.m_NitrateN,
                 sample.m_Alkalinity, sample.m_Calcium }),
        values);
}

// Each pair covers one data type (0 wells, 1 surface-water stations) and one non-detect option.
// The area text depends only on the data type, so it is the same for all three options.
void TestStiffData::sampleStatements_data()
{
    QTest::addColumn<int>("dataType");
    QTest::addColumn<int>("option");
    QTest::addColumn<QStringList>("hashes");   // SHA-1 of the area statement, then of the sample statement

    QTest::newRow("wells, option 0") << 0 << 0
        << QStringList { "a3c7852f4b898464476d78fb205b2a49d1f8f5fc", "bc765fb04c8205c426bc885179543ff2d8279980" };
    QTest::newRow("wells, option 1") << 0 << 1
        << QStringList { "a3c7852f4b898464476d78fb205b2a49d1f8f5fc", "4e0613a60a0ce88ef9634f35592dadd96d1719c4" };
    QTest::newRow("wells, option 2") << 0 << 2
        << QStringList { "a3c7852f4b898464476d78fb205b2a49d1f8f5fc", "3ac392428e0c8daec2aa12aed65970766c4f64c6" };
    QTest::newRow("stations, option 0") << 1 << 0
        << QStringList { "620a9058656239fdf8f12d29765c8c43a6ee2c71", "a1d928e2d068e01a8c671aafeeb3ae4caa77e3eb" };
    QTest::newRow("stations, option 1") << 1 << 1
        << QStringList { "620a9058656239fdf8f12d29765c8c43a6ee2c71", "b9b895c0a747e53af51a13fefb16e6abc2b57bbf" };
    QTest::newRow("stations, option 2") << 1 << 2
        << QStringList { "620a9058656239fdf8f12d29765c8c43a6ee2c71", "d64ba475ba4ffd8360ea2918a81747aa90d9d91b" };
}

void TestStiffData::sampleStatements()
{
    QFETCH(int, dataType);
    QFETCH(int, option);
    QFETCH(QStringList, hashes);
    // Retrieve reads the option from the application object, so it must be set before the load for
    // the sample statement to reflect it.
    m_Service.app->m_NonDetectOption = option;
    ZStiff data;
    coverStiffValley(data);
    data.m_DataType = dataType;
    QVERIFY(data.Retrieve());
    QVERIFY(data.m_StationsLoaded);

    // The statements are rebuilt from the loaded object. They must be among the texts the service
    // actually received, which ties the hashed strings to the real SOAP requests.
    const QString area = dataType == 0 ? data.wellsInAreaSql() : data.swStationsInAreaSql();
    const QString samples = dataType == 0 ? data.groundwaterSamplesSql() : data.surfaceWaterSamplesSql();
    QVERIFY(!m_Service.service.operationsReceiving(area).isEmpty());
    QVERIFY(!m_Service.service.operationsReceiving(samples).isEmpty());
    QCOMPARE(sha1Of(area), hashes.at(0));
    QCOMPARE(sha1Of(samples), hashes.at(1));

    // Every station of the list has its position and name; the samples are
    // grouped by station in list order and by date within a station.
    QVERIFY(!data.m_StationIDs.isEmpty());
    for (const QString& id : qAsConst(data.m_StationIDs)) {
        QVERIFY(data.m_StationLocations.contains(id.toInt()));
        QVERIFY(!data.m_StationNames.value(id.toInt()).isEmpty());
    }
    // Holds stations whose run of samples has ended. A later sample from such a station would mean
    // its samples were split into more than one block.
    QSet<int> finished;
    const double start = XUtility::dateTimeToSeconds(data.m_StartDate);
    // The bound is the day after the end date, with a strict comparison, so samples taken any time
    // on the end day count.
    const double end = XUtility::dateTimeToSeconds(data.m_EndDate.addDays(1));
    for (int i = 0; i < data.m_Samples.size(); ++i) {
        const SampleResultForStiffDiagram& s = data.m_Samples.at(i);
        QVERIFY(data.m_StationIDs.contains(QString::number(s.m_StationID)));
        QCOMPARE(s.m_X, data.m_StationLocations.value(s.m_StationID).x);
        QCOMPARE(s.m_StationName, data.m_StationNames.value(s.m_StationID));
        QVERIFY(s.m_SampleDate >= start && s.m_SampleDate < end);
        // Each sample's stored flag must equal a fresh check at the default 5 % tolerance, which
        // shows Retrieve set it from the tolerance.
        QCOMPARE(s.m_IonBalanceOK, ZStiff::ionBalanceOK(s, 5.0));
        if (i > 0 && data.m_Samples.at(i - 1).m_StationID == s.m_StationID) {
            QVERIFY(data.m_Samples.at(i - 1).m_SampleDate <= s.m_SampleDate);
        } else {
            QVERIFY(!finished.contains(s.m_StationID));
            if (i > 0)
                finished.insert(data.m_Samples.at(i - 1).m_StationID);
        }
        QVERIFY(s.m_Calcium > 0 && s.m_Chloride > 0 && s.m_TDS > 0);
    }
    // Charge-balanced demo samples pass the ion balance.
    int balanced = 0;
    for (const SampleResultForStiffDiagram& s : qAsConst(data.m_Samples))
        balanced += s.m_IonBalanceOK ? 1 : 0;
    // Half is rounded down by integer division. With 7 samples, at least 4 must balance.
    QVERIFY(balanced > data.m_Samples.size() / 2);

    // The id statement of the same stations loads them again, without the
    // rectangle.
    ZStiff byId;
    byId.m_DataType = dataType;
    if (dataType == 0)
        byId.loadWellsByID(data.m_StationIDs);
    else
        byId.loadSWStationsByID(data.m_StationIDs);
    // Compared as sets because the id statement need not return the stations in the rectangle's
    // order.
    QCOMPARE(QSet<QString>(byId.m_StationIDs.begin(), byId.m_StationIDs.end()),
        QSet<QString>(data.m_StationIDs.begin(), data.m_StationIDs.end()));
    QCOMPARE(byId.m_StationLocations.keys(), data.m_StationLocations.keys());
    const QString idText = dataType == 0 ? ZStiff::wellsByIdSql(data.m_StationIDs)
                                         : ZStiff::swStationsByIdSql(data.m_StationIDs);
    QVERIFY(!m_Service.service.operationsReceiving(idText).isEmpty());
}

// Runs after the demo cases because it edits the shared demo database, and later cases see that
// edit. The samples at positions 1 and 2 are chosen only because they are known to be loaded.
void TestStiffData::incompleteSamplesLeftOut()
{
    ZStiff all;
    coverStiffValley(all);
    QVERIFY(all.Retrieve());
    QVERIFY(all.m_Samples.size() > 3);
    const int missing = all.m_Samples.at(1).m_SampleID;
    const int dubious = all.m_Samples.at(2).m_SampleID;
    // One sample loses its sulfate, another has only a dubious magnesium.
    QVERIFY(SqliteFile::exec(valley(), QStringLiteral("delete from SampleResult where SampleID = %1 and AnalyteID = 47")
                                           .arg(missing)));
    QVERIFY(SqliteFile::exec(valley(),
        QStringLiteral("update SampleResult set IsDubious = 1 where SampleID = %1 and AnalyteID = 21").arg(dubious)));
    ZStiff partial;
    coverStiffValley(partial);
    QVERIFY(partial.Retrieve());
    // Every other sample keeps its relative order, and only the two edited ones are dropped.
    QList<int> expected = sampleIds(all);
    expected.removeAll(missing);
    expected.removeAll(dubious);
    QCOMPARE(sampleIds(partial), expected);
}

// The test expects the sample to stay loaded once analyte 38's result is deleted. Its TDS becomes
// -1 under options 0 and 1 and 0 under option 2, and under every option it fails the TDS balance.
void TestStiffData::missingTdsByOption()
{
    ZStiff data;
    coverStiffValley(data);
    QVERIFY(data.Retrieve());
    const int sample = data.m_Samples.at(0).m_SampleID;
    QVERIFY(SqliteFile::exec(valley(), QStringLiteral("delete from SampleResult where SampleID = %1 and AnalyteID = 38")
                                           .arg(sample)));
    for (int option : { 0, 1, 2 }) {
        m_Service.app->m_NonDetectOption = option;
        // The same object is reloaded for each option. Retrieve must therefore replace the
        // previous samples, not append to them, or position 0 would not stay this sample.
        QVERIFY(data.Retrieve());
        QCOMPARE(data.m_Samples.at(0).m_SampleID, sample);
        QCOMPARE(data.m_Samples.at(0).m_TDS, option == 2 ? 0.0 : -1.0);
        QVERIFY(!data.m_Samples.at(0).m_TDSBalanceOK);
    }
}

void TestStiffData::endDayIncluded()
{
    ZStiff data;
    coverStiffValley(data);
    QVERIFY(data.Retrieve());
    // Taking the last sample and checking it was taken after midnight makes the inclusion depend
    // on the end day covering the whole day, not just its first instant.
    const SampleResultForStiffDiagram last = data.m_Samples.last();
    const QDateTime taken = XUtility::secondsToDateTime(last.m_SampleDate);
    QVERIFY(taken.time() > QTime(0, 0));
    data.m_StartDate = QDateTime(taken.date(), QTime(0, 0));
    data.m_EndDate = QDateTime(taken.date(), QTime(0, 0));
    QVERIFY(data.Retrieve());
    QVERIFY(sampleIds(data).contains(last.m_SampleID));
    // Moves the window to the two days before. The return value is not checked because that window
    // may hold no samples.
    data.m_EndDate = data.m_EndDate.addDays(-1);
    data.m_StartDate = data.m_EndDate.addDays(-1);
    data.Retrieve();
    QVERIFY(!sampleIds(data).contains(last.m_SampleID));
}

// The first object uses only the rectangle. Its count of more than 10 stations leaves room for the
// triangle to cut some off.
void TestStiffData::areaPolygon()
{
    ZStiff all;
    coverStiffValley(all);
    all.loadWellsInArea();
    QVERIFY(all.m_StationIDs.size() > 10);
    // Loaded once: a second call sends nothing.
    const int received = m_Service.service.receivedTextCount();
    all.loadWellsInArea();
    QCOMPARE(m_Service.service.receivedTextCount(), received);

    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The rectangle corners are converted to Mercator metres because the area polygon's points are
    // in those units.
    XUtility::geodeticToMercator(all.m_MinLatitude, all.m_MinLongitude, "WGE", &x0, &y0, "WGE");
    XUtility::geodeticToMercator(all.m_MaxLatitude, all.m_MaxLongitude, "WGE", &x1, &y1, "WGE");
    ZStiff triangle;
    coverStiffValley(triangle);
    // A triangle through three corners of the rectangle, with one part starting at point 0. Each
    // rectangle station must be kept exactly when the same point-in-polygon test puts it inside.
    triangle.m_Area.m_Points = { ZPoint2D(x0, y0), ZPoint2D(x1, y0), ZPoint2D(x0, y1) };
    triangle.m_Area.m_PartStarts = { 0 };
    triangle.loadWellsInArea();
    int outside = 0;
    for (const QString& id : qAsConst(all.m_StationIDs)) {
        const ZPoint2D at = all.m_StationLocations.value(id.toInt());
        const bool in = XUtility::isPointInPolygon(triangle.m_Area, at);
        QCOMPARE(triangle.m_StationIDs.contains(id), in);
        outside += in ? 0 : 1;
    }
    // Requires at least one station on each side, so the check cannot pass with a triangle that
    // keeps all or none.
    QVERIFY(outside > 0 && outside < all.m_StationIDs.size());

    ZStiff line;
    coverStiffValley(line);
    // Two points enclose no area. The expected list equals the rectangle-only list, so such an
    // area leaves the rectangle as the only filter.
    line.m_Area.m_Points = { ZPoint2D(x0, y0), ZPoint2D(x1, y0) };
    line.m_Area.m_PartStarts = { 0 };
    line.loadWellsInArea();
    QCOMPARE(line.m_StationIDs, all.m_StationIDs);
}

void TestStiffData::streamRoundTrip()
{
    // Signs in with rights ids 33 and 34. init signs in with none before the next case.
    m_Service.signIn({ 33, 34 });
    ZStiff data;
    coverStiffValley(data);
    data.m_DataType = 0;
    QVERIFY(data.Retrieve());
    data.m_AreaChoice = 3;
    data.m_Layer = 1200;
    data.m_MainLabel = 2;
    data.m_SecondaryLabel = 3;
    data.m_LabelDisplay = 1;
    data.m_Color = QColor(10, 20, 30, 40);
    data.m_SizeIndex = 5;
    data.m_WidthIndex = 0;
    data.m_IonBalanceTolerance = 7.5;
    data.m_TDSBalanceTolerance = 12.0;
    data.m_CheckIonBalance = false;
    data.m_CheckTDSBalance = true;
    data.m_ShowCenterAxis = false;
    // Groups 3 and 8 are collapsed to show that each flag of the nine is stored separately.
    data.m_GroupExpanded[3] = false;
    data.m_GroupExpanded[8] = false;
    // A square of 1000 km from the Mercator origin lies nowhere near the rectangle's stations.
    data.m_Area.m_Points = { ZPoint2D(0.0, 0.0), ZPoint2D(1.0e6, 0.0), ZPoint2D(1.0e6, 1.0e6),
        ZPoint2D(0.0, 1.0e6) };
    data.m_Area.m_PartStarts = { 0 };

    ZStiff back;
    // Reading back sends the stored station ids to the service. The area polygon applies to that
    // reload as well, which is why the id list comes back empty.
    stiffReadBack(stiffStreamOf(data), back);
    QCOMPARE(back.m_Version, QStringLiteral("1.00"));
    QCOMPARE(QList<int>({ back.m_DataType, back.m_AreaChoice, back.m_Layer, back.m_MainLabel, back.m_SecondaryLabel,
                 back.m_LabelDisplay, back.m_SizeIndex, back.m_WidthIndex }),
        QList<int>({ 0, 3, 1200, 2, 3, 1, 5, 0 }));
    QCOMPARE(QList<double>({ back.m_MinLongitude, back.m_MaxLongitude, back.m_MinLatitude, back.m_MaxLatitude,
                 back.m_IonBalanceTolerance, back.m_TDSBalanceTolerance }),
        QList<double>({ -122.5, -121.0, 38.0, 40.0, 7.5, 12.0 }));
    QCOMPARE(back.m_StartDate, data.m_StartDate);
    QCOMPARE(back.m_EndDate, data.m_EndDate);
    QCOMPARE(back.m_Color, QColor(10, 20, 30, 40));
    QVERIFY(!back.m_CheckIonBalance && back.m_CheckTDSBalance && !back.m_ShowCenterAxis);
    for (int i = 0; i < 9; ++i)
        QCOMPARE(back.m_GroupExpanded[i], i != 3 && i != 8);
    QCOMPARE(back.m_Area.m_Points.size(), 4);
    QCOMPARE(back.m_Area.m_PartStarts, QList<int> { 0 });
    // The stations come back by id (the polygon lies far from the valley,
    // so it is cleared first: it applies to the id list too).
    QVERIFY(back.m_StationsLoaded);
    QVERIFY(back.m_StationIDs.isEmpty());
    // With the polygon cleared, the stream is written again and the ids reload. The samples are
    // not part of the stream, so the copy starts with none.
    data.m_Area = ZPolygon2D();
    ZStiff again;
    stiffReadBack(stiffStreamOf(data), again);
    QCOMPARE(QSet<QString>(again.m_StationIDs.begin(), again.m_StationIDs.end()),
        QSet<QString>(data.m_StationIDs.begin(), data.m_StationIDs.end()));
    QCOMPARE(again.m_StationLocations.keys(), data.m_StationLocations.keys());
    QVERIFY(again.m_Samples.isEmpty());
    // Size and width indices outside the tables come back as their ends.
    data.m_SizeIndex = 9;
    data.m_WidthIndex = -2;
    ZStiff clamped;
    stiffReadBack(stiffStreamOf(data), clamped);
    QCOMPARE(QList<int>({ clamped.m_SizeIndex, clamped.m_WidthIndex }), QList<int>({ 6, 0 }));
    // Retrieve loads the samples of the same stations: no area query.
    const int received = m_Service.service.receivedTextCount();
    QVERIFY(again.Retrieve());
    QCOMPARE(m_Service.service.receivedTextCount(), received + 1);
    QCOMPARE(sampleIds(again).size(), data.m_Samples.size());
}

void TestStiffData::restoreKeepsVisibleStations()
{
    // Signs in with all four rights ids. With these the stored ids are trusted without filtering,
    // since every whole-number id comes back.
    m_Service.signIn({ 33, 34, 43, 44 });
    ZStiff wells;
    coverStiffValley(wells);
    wells.loadWellsInArea();
    ZStiff stations;
    coverStiffValley(stations);
    stations.m_DataType = 1;
    stations.loadSWStationsInArea();
    QVERIFY(wells.m_StationIDs.size() > 3 && stations.m_StationIDs.size() > 2);
    // A crafted id in the file: never part of the id statement.
    wells.m_StationIDs.append(QStringLiteral("1) or (1=1"));
    stations.m_StationIDs.append(QStringLiteral("1) or (1=1"));
    const QByteArray wellBytes = stiffStreamOf(wells);
    const QByteArray stationBytes = stiffStreamOf(stations);
    wells.m_StationIDs.removeLast();
    stations.m_StationIDs.removeLast();

    // With the rights every whole-number id comes back.
    const int received = m_Service.service.receivedTextCount();
    ZStiff allWells, allStations;
    stiffReadBack(wellBytes, allWells);
    stiffReadBack(stationBytes, allStations);
    QCOMPARE(QSet<QString>(allWells.m_StationIDs.begin(), allWells.m_StationIDs.end()),
        QSet<QString>(wells.m_StationIDs.begin(), wells.m_StationIDs.end()));
    QCOMPARE(QSet<QString>(allStations.m_StationIDs.begin(), allStations.m_StationIDs.end()),
        QSet<QString>(stations.m_StationIDs.begin(), stations.m_StationIDs.end()));
    // Two more texts, one id statement for each object read back.
    QCOMPARE(m_Service.service.receivedTextCount(), received + 2);
    QVERIFY(!m_Service.service.operationsReceiving(ZStiff::wellsByIdSql(wells.m_StationIDs)).isEmpty());

    // A viewer without them keeps the stored stations on the accessible lists.
    m_Service.signIn({ 33, 43 });
    delete m_Service.app->m_AccessibleWellIDs;
    delete m_Service.app->m_AccessibleSWStationIDs;
    // The lists keep wells 0 and 2 and station 1. The id 999999 is not in any file, so it shows
    // that the lists filter the stored ids and add nothing of their own.
    m_Service.app->m_AccessibleWellIDs = new QList<int> { wells.m_StationIDs.at(0).toInt(),
        wells.m_StationIDs.at(2).toInt(), 999999 };
    m_Service.app->m_AccessibleSWStationIDs = new QList<int> { stations.m_StationIDs.at(1).toInt(), 999999 };
    ZStiff someWells, someStations;
    stiffReadBack(wellBytes, someWells);
    stiffReadBack(stationBytes, someStations);
    QCOMPARE(QSet<QString>(someWells.m_StationIDs.begin(), someWells.m_StationIDs.end()),
        QSet<QString>({ wells.m_StationIDs.at(0), wells.m_StationIDs.at(2) }));
    QCOMPARE(someStations.m_StationIDs, QStringList { stations.m_StationIDs.at(1) });

    // Without an accessible list nothing is kept, and no statement is sent.
    delete m_Service.app->m_AccessibleWellIDs;
    m_Service.app->m_AccessibleWellIDs = nullptr;
    const int before = m_Service.service.receivedTextCount();
    ZStiff none;
    stiffReadBack(wellBytes, none);
    QVERIFY(none.m_StationIDs.isEmpty() && none.m_StationsLoaded);
    QCOMPARE(m_Service.service.receivedTextCount(), before);
    // Cleanup also resets the station list to null so later cases start without restricted lists.
    delete m_Service.app->m_AccessibleSWStationIDs;
    m_Service.app->m_AccessibleSWStationIDs = nullptr;
}

void TestStiffData::retrieveWithoutStations()
{
    ZStiff ocean;
    coverStiffValley(ocean);
    // Shifting the rectangle out over the ocean leaves no stations. Retrieve then fails but still
    // marks the stations loaded and leaves both lists empty.
    ocean.m_MinLongitude = -140.0;
    ocean.m_MaxLongitude = -139.0;
    QVERIFY(!ocean.Retrieve());
    QVERIFY(ocean.m_StationsLoaded && ocean.m_StationIDs.isEmpty() && ocean.m_Samples.isEmpty());
    // An unknown data type loads nothing.
    ZStiff other;
    coverStiffValley(other);
    // Data type 2 is neither wells nor stations. The unchanged received count shows nothing is
    // sent for it.
    other.m_DataType = 2;
    const int received = m_Service.service.receivedTextCount();
    QVERIFY(!other.Retrieve());
    QCOMPARE(m_Service.service.receivedTextCount(), received);
}

// Runs on the unedited demo database and checks that its samples follow the same solids sum the
// TDS balance uses. The demo data therefore gives ratios of at least 0.99 for both data types.
void TestStiffData::demoMinorIonsFitTheSolids()
{
    for (int dataType : { 0, 1 }) {
        ZStiff data;
        coverStiffValley(data);
        data.m_DataType = dataType;
        QVERIFY(data.Retrieve());
        int passing = 0;
        for (const SampleResultForStiffDiagram& s : qAsConst(data.m_Samples)) {
            QVERIFY(s.m_Silica > 0.0);
            QVERIFY(s.m_Fluoride >= 0.0);
            // Silica and fluoride take part of the solids beyond the major ions,
            // never more: the measured solids stay at or above the calculated.
            const double calculated = 4.43 * s.m_NitrateN + 0.6 * s.m_Alkalinity + s.m_Calcium + s.m_Magnesium
                + s.m_Sodium + s.m_Potassium + s.m_Chloride + s.m_Sulfate + s.m_Fluoride + s.m_Silica;
            QVERIFY2(s.m_TDS >= 0.99 * calculated,
                qPrintable(QStringLiteral("%1: %2 < %3").arg(s.m_SampleID).arg(s.m_TDS).arg(calculated)));
            passing += s.m_TDSBalanceOK ? 1 : 0;
        }
        // With the 20 % tolerance and at least 0.99, most demo samples must also fall under 1.2.
        QVERIFY(passing > data.m_Samples.size() / 2);
    }
}

// Gathers, straight from the database, the samples before 2011 that have analyte 7 and either lack
// sulfate or have only a dubious magnesium. It then checks that a 2010 load holds none of them,
// independent of which sample positions the edits in incompleteSamplesLeftOut removed.
void TestStiffData::demoIncompleteSamplesLeftOut()
{
    // The demo's samples without sulfate or with only a dubious magnesium.
    const QStringList incomplete = SqliteFile::rows(valley(),
        QStringLiteral("select s.SampleID from Sample s where exists (select 1 from SampleResult r where r.SampleID ="
                       " s.SampleID and r.AnalyteID = 7) and (not exists (select 1 from SampleResult r where"
                       " r.SampleID = s.SampleID and r.AnalyteID = 47) or exists (select 1 from SampleResult r where"
                       " r.SampleID = s.SampleID and r.AnalyteID = 21 and r.IsDubious = 1))"
                       " and s.SampleDate < '2011-01-01'"));
    // At least four such samples must exist, so the check is not passed vacuously.
    QVERIFY(incomplete.size() >= 4);
    ZStiff data;
    coverStiffValley(data);
    data.m_StartDate = QDateTime(QDate(2010, 1, 1), QTime(0, 0));
    data.m_EndDate = QDateTime(QDate(2010, 12, 31), QTime(0, 0));
    QVERIFY(data.Retrieve());
    const QList<int> loaded = sampleIds(data);
    for (const QString& id : incomplete)
        QVERIFY2(!loaded.contains(id.toInt()), qPrintable(id));
}

void TestStiffData::creationDialog_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted") << true;
    QTest::newRow("cancelled") << false;
}

void TestStiffData::creationDialog()
{
    QFETCH(bool, accept);
    // Removing the stored geometry group first makes the dialog open at its built-in size, 445 ×
    // 312. The stored width afterwards shows whether closing saved the geometry.
    const QString group = XDialogSettings::versionGroup(QStringLiteral("StiffDialogGeometry"));
    QSettings(XDialogSettings::fileName(), QSettings::IniFormat).remove(group);
    ZStiff data;
    coverStiffValley(data);
    StiffDialog dialog(nullptr, Qt::WindowFlags());
    dialog.m_Data = &data;
    // initialize() fills the controls from m_Data, so it needs the data pointer already set. The
    // end date shown is the valley's 31 December 2019.
    dialog.initialize();
    QCOMPARE(dialog.objectName(), QStringLiteral("StiffDialog"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Stiff Pattern Map"));
    QCOMPARE(dialog.size(), QSize(445, 312));
    QCOMPARE(dialog.textLabelType->text(), QStringLiteral("Data Type:"));
    // The label stands above its combo.
    auto* grid = qobject_cast<QGridLayout*>(dialog.groupBox_2->layout());
    QVERIFY(grid);
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(dialog.cbDataType), &row, &column, &rowSpan, &columnSpan);
    QCOMPARE(row, 1);
    QCOMPARE(dialog.cbDataType->count(), 2);
    QCOMPARE(dialog.cbDataType->itemText(1), QStringLiteral("Surface Water"));
    QCOMPARE(dialog.m_AreaKeys, QStringList({ "Current View", "Project Area" }));
    QCOMPARE(dialog.deEndDate->date(), QDate(2019, 12, 31));

    // Chooses surface water and the project area, and moves the start date. A cancel must leave
    // the data's own values unchanged.
    dialog.cbDataType->setCurrentIndex(1);
    dialog.cbArea->setCurrentIndex(1);
    dialog.deStartDate->setDate(QDate(2015, 2, 3));
    QSignalSpy closed(&dialog, &StiffDialog::closed);
    // Records any message box the dialog raises. An accept that finds the project raises none.
    PromptRecorder prompts;
    // The project entry is matched by the signed-in project id. Its Mercator extent is what the
    // project-area choice converts into the data's rectangle.
    ZProject project;
    project.m_ProjectID = m_Service.app->m_UserData->m_ProjectID;
    project.m_XMin = -13580000.0;
    project.m_YMin = 4650000.0;
    project.m_XMax = -13520000.0;
    project.m_YMax = 4720000.0;
    m_Service.app->m_DBProject.m_Projects.append(project);
    if (accept)
        dialog.pbOK->click();
    else
        dialog.pbCancel->click();
    // The project list is cleared right after the click, before any check that could return early,
    // so no other case sees this project.
    m_Service.app->m_DBProject.m_Projects.clear();
    QVERIFY(prompts.messages.isEmpty());
    // Only OK emits closed and saves the geometry. Cancel does neither.
    QCOMPARE(closed.size(), accept ? 1 : 0);
    QCOMPARE(QSettings(XDialogSettings::fileName(), QSettings::IniFormat).contains(group + QStringLiteral("/width")),
        accept);
    if (!accept) {
        QCOMPARE(data.m_DataType, 0);
        QCOMPARE(data.m_StartDate.date(), QDate(2018, 1, 1));
        return;
    }
    QCOMPARE(data.m_DataType, 1);
    QCOMPARE(data.m_AreaChoice, 1);
    QCOMPARE(data.m_StartDate, QDateTime(QDate(2015, 2, 3), QTime(0, 0)));
    // The project area's corners, converted to degrees.
    double latitude = 0.0, longitude = 0.0;
    // Converting the project's minimum corner the same way must give the data's minimum longitude
    // and latitude exactly. The range check shows the corner lies near the valley.
    XUtility::mercatorToGeodetic(project.m_XMin, project.m_YMin, QStringLiteral("WGE"), &latitude, &longitude,
        QStringLiteral("WGE"));
    QVERIFY(longitude < -121.0 && longitude > -123.0);
    QCOMPARE(data.m_MinLongitude, longitude);
    QCOMPARE(data.m_MinLatitude, latitude);
}

QTEST_MAIN(TestStiffData)
#include "tst_stiffdata.moc"
