// The station tables: the decoding of well pages, station elements and weather-station pages with
// their map positions and colours, and the grouped fetch through the real SOAP path.
#include "support/DevService.h"
#include "support/SqliteFile.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "service/DBSWStationsTable.h"
#include "service/DBStationsTable.h"
#include "service/DBWeatherStationTable.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceSettings.h"
#include "service/SiteRandom.h"

#include "soapDataService2SoapProxy.h"

#include <QDataStream>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The coordinates and coordinate system at the head of a well record; the defaults give a placed
// well whose expected map point is mercator(38.9, -121.5).
struct WellPosition
{
    double x = 6500000.0, y = 4200000.0, longitude = -121.5, latitude = 38.9;
    // Wells written with 2 get map points from their latitude and longitude; 999 is used below as
    // a system the project's table lacks.
    int coordinateSystem = 2;
};

// One well record of a GetWellsFromIDsGZip page.
void writeWell(QDataStream& out, const WellPosition& at, const QList<int>& completion, const QString& attributes)
{
    // Writes the four position doubles, seven more doubles, the completion parts as 32-bit
    // integers and the UTF-8 attribute text. QDataStream writes a QByteArray with a 32-bit length
    // prefix. wellAttributeText reads 50.0 back as GSElevation and 95.0 as PumpingThreshold.
    out << at.x << at.y << at.longitude << at.latitude << 120.0 << 180.0 << 200.0 << 52.5 << 50.0 << 80.0 << 95.0;
    // Parts are year, month, day, hour, minute and second: {2001, 5, 6, 7, 8, 9} reads as
    // 2001-05-06 07:08:09, while a year of -1 reads as no date.
    for (int part : completion)
        out << qint32(part);
    out << attributes.toUtf8();
}

// Collects whatever write puts into one byte array, the page form both readPage functions take.
QByteArray wellPage(const std::function<void(QDataStream&)>& write)
{
    QByteArray page;
    QDataStream out(&page, QIODevice::WriteOnly);
    // Set before write runs so every record in the page uses the same little-endian byte order.
    out.setByteOrder(QDataStream::LittleEndian);
    write(out);
    return page;
}

// The attribute text of a well with the id and coordinate system; the further parts follow.
QString attributes(int wellID, int coordinateSystem, const QStringList& tail = {"85", "93", "103", "2", "3", "0", ""})
{
    // Thirteen fixed parts plus the default seven-part tail make a 20-part text. Part 3 is the id
    // and part 4 the id plus 1000, read back as WellID and WellSiteID (5 gives 1005). Part 6 is
    // the coordinate system.
    QStringList parts{QStringLiteral("SV-%1").arg(wellID), QStringLiteral("Valley Water Agency"),
                      QString::number(wellID), QString::number(wellID + 1000), "1", QString::number(coordinateSystem),
                      "4", "1", "2", "3", "1", "1", "2"};
    // An empty last tail part leaves a trailing tab, so the default text still splits into 20
    // parts.
    return (parts + tail).join(QLatin1Char('\t'));
}

// The map point the tests expect for a placed record, computed with XUtility's conversion from the
// given latitude and longitude.
QPointF mercator(double latitude, double longitude)
{
    double x = 0, y = 0;
    XUtility::geodeticToMercator(latitude, longitude, QStringLiteral("WGE"), &x, &y, QStringLiteral("WGE"));
    return QPointF(x, y);
}

// Returns the numbers in turn and starts over after the last, so {1, 2} yields 1, 2, 1, ... The
// counter lives in a shared_ptr so every copy of the returned function advances the same position.
SiteRandom::Source sequence(const QList<int>& numbers)
{
    auto next = std::make_shared<int>(0);
    return [numbers, next]() { return numbers.at((*next)++ % numbers.size()); };
}

// The ids from..to inclusive as decimal strings, so numbers(1, 501) has 501 entries and from > to
// gives an empty list.
QStringList numbers(int from, int to)
{
    QStringList ids;
    for (int id = from; id <= to; ++id)
        ids.append(QString::number(id));
    return ids;
}

} // namespace

class TestStationTables : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void wellAttributeText_data();
    void wellAttributeText();
    void completionDate_data();
    void completionDate();
    void wellColorsPlacesAndLithology();
    void pageEndingInsideAWell();
    void stationElements();
    void weatherStationPage();

    void wellsInGroupsOf500();
    void stationsInGroupsOf100();
    void weatherStations();
    void failedGroups_data();
    void failedGroups();
    void emptyIdListSendsNothing();
    void stopDuringAWait();
    void failedLithologyQueryLeavesCountsAtZero();

private:
    // Path of the DemoValley database file, queried directly for the rows a fetch must reproduce.
    QString valley() const { return m_Service.databaseFile(QStringLiteral("DemoValley")); }
    // Received operations whose text contains text, narrowed to those naming the operation, to
    // count how often one request went out.
    QStringList requests(const char* operation, const QString& text) const
    {
        return m_Service.operationsReceiving(text).filter(QLatin1String(operation));
    }

    DevService m_Service;
    std::unique_ptr<GAppData> m_App;
    // Every wait in milliseconds the retry logic asked for since init, in order.
    QList<int> m_Waits;
    std::function<void()> m_OnWait;     // run at each wait between attempts
};

void TestStationTables::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Service.connectProgram());
    // Retries return at once instead of sleeping, each wait is recorded, and m_OnWait can act
    // during it; this is set before any table runs.
    ServiceAttempt::setWait([this](int ms) {
        m_Waits.append(ms);
        if (m_OnWait)
            m_OnWait();
    });
    m_App = std::make_unique<GAppData>();
    // The tables fetch from this project, the same database whose file valley() opens for expected
    // rows.
    m_App->m_DatabaseName = "DemoValley";
}

void TestStationTables::init()
{
    // Each test starts with no recorded waits and no injected faults, so a fault left by one test
    // cannot fail the next.
    m_Waits.clear();
    QVERIFY(m_Service.injectFault(QStringLiteral("clear")));
}

void TestStationTables::cleanup()
{
    // Drops the stop hook and the fixed number sequence so later tests see default drawing and no
    // stop calls.
    m_OnWait = nullptr;
    SiteRandom::setSource(SiteRandom::Source());
}

void TestStationTables::cleanupTestCase()
{
    m_App.reset();
    // Gives back the default wait and settings the test case replaced.
    ServiceAttempt::setWait(ServiceAttempt::Wait());
    ServiceSettings::restoreDefaults();
}

// Rows cover full, shortened and malformed texts. With 18 or 19 parts BOAElevation stays -999999,
// an empty 19th part yields bedrock 1, two parts fill only the name and leave every id at -1, and
// non-numeric parts read as 0 while numeric neighbours like 8 still parse.
void TestStationTables::wellAttributeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<int>>("ids");    // WellID, WellSiteID, CoordinateSystemID, XYMethodID, VolumeUnitID
    QTest::addColumn<QList<int>>("files");  // NumberOfPhotos, NumberOfDocuments
    QTest::addColumn<int>("bedrock");
    QTest::addColumn<double>("boa");

    // The tail supplies VolumeUnitID (104 here), photo and document counts (2 and 3), bedrock (0)
    // and BOAElevation (-310.5).
    QTest::newRow("20 parts") << attributes(5, 2, {"86", "93", "104", "2", "3", "0", "-310.5"}) << "SV-5"
                              << QList<int>{5, 1005, 2, 2, 104} << QList<int>{2, 3} << 0 << -310.5;
    QTest::newRow("18 parts") << attributes(5, 2, {"85", "93", "103", "1", "4"}) << "SV-5"
                              << QList<int>{5, 1005, 2, 2, 103} << QList<int>{1, 4} << 0 << -999999.0;
    QTest::newRow("19 parts, the 19th empty")
        << attributes(5, 2, {"85", "93", "103", "1", "4", ""}) << "SV-5" << QList<int>{5, 1005, 2, 2, 103}
        << QList<int>{1, 4} << 1 << -999999.0;
    QTest::newRow("20 parts, empty 19th, 120.5")
        << attributes(5, 2, {"85", "93", "103", "0", "0", "", "120.5"}) << "SV-5" << QList<int>{5, 1005, 2, 2, 103}
        << QList<int>{0, 0} << 1 << 120.5;
    QTest::newRow("two parts") << "Spring well\tOwner" << "Spring well" << QList<int>{-1, -1, -1, -1, -1}
                               << QList<int>{0, 0} << 0 << -999999.0;
    QTest::newRow("no text") << "" << "" << QList<int>{-1, -1, -1, -1, -1} << QList<int>{0, 0} << 0 << -999999.0;
    QTest::newRow("text in number positions")
        << "A\tB\tseven\t8\t1\tx\t4\t1\t2\t3\t1\t1\tn/a\t85\t93\t?\t\t\t1\t" << "A" << QList<int>{0, 8, 0, 0, 0}
        << QList<int>{0, 0} << 1 << -999999.0;
}

// Decodes a one-well page with no completion date and the row's text; the last two checks show the
// doubles read the same whatever the text holds.
void TestStationTables::wellAttributeText()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(QList<int>, ids);
    QFETCH(QList<int>, files);
    QFETCH(int, bedrock);
    QFETCH(double, boa);

    QVector<WellData> wells;
    QVERIFY(DBStationsTable::readPage(
        wellPage([&](QDataStream& out) { writeWell(out, WellPosition(), {-1, 0, 0, 0, 0, 0}, text); }), {}, wells));
    QCOMPARE(wells.size(), 1);
    const WellData& well = wells.first();
    QCOMPARE(well.WellName, name);
    QCOMPARE(QList<int>({well.WellID, well.WellSiteID, well.CoordinateSystemID, well.XYMethodID, well.VolumeUnitID}),
             ids);
    QCOMPARE(QList<int>({well.NumberOfPhotos, well.NumberOfDocuments}), files);
    QCOMPARE(well.BedrockEncountered, bedrock);
    QCOMPARE(well.BOAElevation, boa);
    QCOMPARE(well.GSElevation, 50.0);
    QCOMPARE(well.PumpingThreshold, 95.0);
}

// A year of -1 and an impossible date both give 1800-01-01 00:00, the value the well table keeps
// for no completion date.
void TestStationTables::completionDate_data()
{
    QTest::addColumn<QList<int>>("parts");
    QTest::addColumn<QDateTime>("date");

    const QDateTime none(QDate(1800, 1, 1), QTime(0, 0));
    QTest::newRow("year -1") << QList<int>{-1, 5, 6, 7, 8, 9} << none;
    QTest::newRow("a date and time") << QList<int>{2001, 5, 6, 7, 8, 9}
                                     << QDateTime(QDate(2001, 5, 6), QTime(7, 8, 9));
    // February 30 does not exist, so the date is invalid and takes the fallback.
    QTest::newRow("no such day") << QList<int>{2001, 2, 30, 0, 0, 0} << none;
}

void TestStationTables::completionDate()
{
    QFETCH(QList<int>, parts);
    QFETCH(QDateTime, date);

    QVector<WellData> wells;
    QVERIFY(DBStationsTable::readPage(
        wellPage([&](QDataStream& out) { writeWell(out, WellPosition(), parts, attributes(3, 2)); }), {}, wells));
    QCOMPARE(wells.size(), 1);
    QCOMPARE(wells.first().CompletionDate, date);
}

// Expected: well 17, with a lithology count of 4, gets black series colours. Well 28, with a count
// of 0, takes colorByIndex(5) from the sequence. The negative id keeps blue and its unconverted
// coordinates. Key 5 matches no well in the page.
void TestStationTables::wellColorsPlacesAndLithology()
{
    // Construction draws two numbers per well; well 28 (index 12, yellow) draws until the index is
    // not 12.
    SiteRandom::setSource(sequence({0, 0, 0, 0, 28, 44, 5, 0, 0}));
    WellPosition lost;
    lost.latitude = -999999.0;
    lost.longitude = -999999.0;
    lost.coordinateSystem = 999;     // not in the project's table: the coordinates stay as they are
    const QByteArray page = wellPage([&](QDataStream& out) {
        writeWell(out, WellPosition(), {-1, 0, 0, 0, 0, 0}, attributes(17, 2));
        writeWell(out, WellPosition(), {-1, 0, 0, 0, 0, 0}, attributes(28, 2));
        writeWell(out, lost, {-1, 0, 0, 0, 0, 0}, attributes(-3, 999));
    });
    QVector<WellData> wells;
    QVERIFY(DBStationsTable::readPage(page, {{17, 4}, {28, 0}, {5, 9}}, wells));
    QCOMPARE(wells.size(), 3);

    const WellData& black = wells.at(0);
    for (const QColor& c : {black.GWLLineColor, black.GWLSymbolColor, black.GWQLineColor, black.GWQSymbolColor,
                            black.GWPLineColor, black.GWPSymbolColor, black.WELineColor, black.WESymbolColor,
                            black.PiperColor})
        QCOMPARE(c, QColor(Qt::black));
    QCOMPARE(black.DashboardColor, QColor(Qt::blue));   // keeps the colour drawn at construction
    QCOMPARE(black.LithologyCount, 4);
    const QPointF expected = mercator(38.9, -121.5);
    QCOMPARE(black.MapX, expected.x());
    QCOMPARE(black.MapY, expected.y());

    const WellData& redrawn = wells.at(1);
    QCOMPARE(redrawn.GWLLineColor, XUtility::colorByIndex(5, Qt::blue));
    QCOMPARE(redrawn.PiperColor, XUtility::colorByIndex(5, Qt::blue));
    QCOMPARE(redrawn.LithologyCount, 0);

    const WellData& negative = wells.at(2);
    QCOMPARE(negative.WESymbolColor, QColor(Qt::blue));
    QCOMPARE(negative.LithologyCount, 0);
    // With unusable latitude and longitude and an unknown coordinate system, the map position is
    // the raw x and y, also kept as XCoord.
    QCOMPARE(negative.MapX, lost.x);
    QCOMPARE(negative.MapY, lost.y);
    QCOMPARE(negative.XCoord, lost.x);
}

// The last five bytes fall inside the second well's attribute text; readPage reports failure yet
// keeps the fully read first well, so a caller gets both the error and the partial result.
void TestStationTables::pageEndingInsideAWell()
{
    QByteArray page = wellPage([&](QDataStream& out) {
        writeWell(out, WellPosition(), {-1, 0, 0, 0, 0, 0}, attributes(1, 2));
        writeWell(out, WellPosition(), {-1, 0, 0, 0, 0, 0}, attributes(2, 2));
    });
    page.chop(5);
    QVector<WellData> wells;
    QVERIFY(!DBStationsTable::readPage(page, {}, wells));
    QCOMPARE(wells.size(), 1);
    QCOMPARE(wells.first().WellID, 1);
}

// Null array entries are skipped, so three pointers give two stations; a degree sign given as
// UTF-8 must come back as the same character.
void TestStationTables::stationElements()
{
    ns1__Station gauge;
    gauge.CoordindateSystemID = 2;
    gauge.SWStationID = 17;
    gauge.StationGroupID = 3;
    gauge.StationTypeID = 4;
    gauge.XCoord = 610000.0;
    gauge.YCoord = 4300000.0;
    gauge.longitude = -121.7;
    gauge.latitude = 38.6;
    // A fractional method id is cut toward zero: 2.9 gives 2 and -2.9 gives -2.
    gauge.XYMethodID = 2.9;
    std::string name = "Cache Creek at Yolo \xc2\xb0";
    gauge.Name = &name;
    gauge.NumberOfPhotos = 1;
    gauge.NumberOfDocuments = 2;
    gauge.CountyID = 57;
    ns1__Station unplaced = gauge;
    unplaced.SWStationID = -3;
    unplaced.latitude = -999999.0;
    unplaced.XYMethodID = -2.9;
    unplaced.CoordindateSystemID = 999;
    // A null Name reads as an empty QString.
    unplaced.Name = nullptr;
    ns1__ArrayOfStation array;
    array.Station = {&gauge, nullptr, &unplaced};

    QVector<SWStationData> stations;
    DBSWStationsTable::readStations(array, stations);
    QCOMPARE(stations.size(), 2);
    const SWStationData& s = stations.first();
    QCOMPARE(QList<int>({s.CoordinateSystemID, s.SWStationID, s.StationGroupID, s.StationTypeID, s.XYMethodID,
                         s.NumberOfPhotos, s.NumberOfDocuments, s.CountyID, s.FlowUnitID, s.EffluentUnitID}),
             QList<int>({2, 17, 3, 4, 2, 1, 2, 57, 16, 16}));
    QCOMPARE(s.Name, QStringLiteral("Cache Creek at Yolo \u00b0"));
    QCOMPARE(QPointF(s.MapX, s.MapY), mercator(38.6, -121.7));
    // The original map point starts equal to the converted one and Spread is false, so a fresh
    // station is unmoved.
    QCOMPARE(QPointF(s.OriginalMapX, s.OriginalMapY), QPointF(s.MapX, s.MapY));
    QVERIFY(!s.Spread);
    for (const QColor& c : {s.SFLineColor, s.SFSymbolColor, s.EFLineColor, s.EFSymbolColor, s.SWQLineColor,
                            s.SWQSymbolColor})
        QCOMPARE(c, QColor(Qt::black));

    const SWStationData& u = stations.at(1);
    QCOMPARE(u.XYMethodID, -2);
    QCOMPARE(u.Name, QString());
    QCOMPARE(u.SFLineColor, QColor(Qt::blue));
    // Latitude -999999 with coordinate system 999 leaves the map point at XCoord and YCoord,
    // unconverted.
    QCOMPARE(QPointF(u.MapX, u.MapY), QPointF(610000.0, 4300000.0));
    QCOMPARE(QPointF(u.OriginalMapX, u.OriginalMapY), QPointF(610000.0, 4300000.0));
}

void TestStationTables::weatherStationPage()
{
    // A weather record is five 32-bit ints (id, network, elevation unit, active flag, aux code),
    // then latitude, longitude and elevation doubles, then tab-separated texts.
    auto station = [](QDataStream& out, qint32 id, double latitude, const QString& texts) {
        out << id << qint32(2) << qint32(85) << qint32(-1) << qint32(44) << latitude << -121.9 << 61.5 << texts.toUtf8();
    };
    const QByteArray page = wellPage([&](QDataStream& out) {
        station(out, 17, 38.5,
                "CA40100\tDavis\t72491\t23211\tDAVC1\tUS\tCA\tYolo\tCooperative Observer Network\t1951-07-01\t"
                "2019-06-30\tNational Weather Service");
        station(out, 18, -999999.0, "lost");
        station(out, -3, 38.6, "CA40137\tWoodland");
    });
    QVector<WeatherStationRecord> stations;
    QVERIFY(DBWeatherStationTable::readPage(page, stations));
    // The record with latitude -999999 and a one-part text is left out; a short text like
    // Woodland's leaves the missing fields empty.
    QCOMPARE(stations.size(), 2);
    const WeatherStationRecord& davis = stations.first();
    QCOMPARE(QList<int>({davis.StationID, davis.NetworkID, davis.ElevationUnitID, davis.IsActive, davis.AuxCode}),
             QList<int>({17, 2, 85, -1, 44}));
    QCOMPARE(davis.Elevation, 61.5);
    QCOMPARE(QStringList({davis.NetworkStationID, davis.StationName, davis.WMOID, davis.WBANID, davis.NWSID,
                          davis.Country, davis.State, davis.County, davis.NetworkName, davis.ConnectDate,
                          davis.DisconnectDate, davis.OperatingAgency}),
             QStringList({"CA40100", "Davis", "72491", "23211", "DAVC1", "US", "CA", "Yolo",
                          "Cooperative Observer Network", "1951-07-01", "2019-06-30", "National Weather Service"}));
    QCOMPARE(QPointF(davis.MapX, davis.MapY), mercator(38.5, -121.9));
    QCOMPARE(davis.LineColor, QColor(Qt::black));
    QCOMPARE(davis.SymbolColor, QColor(Qt::black));
    const WeatherStationRecord& woodland = stations.at(1);
    QCOMPARE(woodland.StationName, QStringLiteral("Woodland"));
    QCOMPARE(woodland.OperatingAgency, QString());
    // The negative id gets blue while id 17 gets black, as with wells and stations.
    QCOMPARE(woodland.LineColor, QColor(Qt::blue));
}

// Runs the whole well fetch against the service and compares the result with the database row for
// row.
void TestStationTables::wellsInGroupsOf500()
{
    QStringList ids = numbers(1, 501);
    // A padded id checks that requests carry it trimmed while the lithology SQL receives the list
    // as given.
    ids[2] = QStringLiteral(" 3 ");
    DBStationsTable table;
    QSignalSpy ends(&table, &dataRetriever::actionEnds);
    table.m_WellIDs = ids;
    table.run();
    QCOMPARE(table.m_Status, int(dataRetriever::StatusDone));
    QCOMPARE(ends.size(), 1);
    // Both are expected to be 1 after the final group of one id.
    QCOMPARE(table.m_PageSize, 1);
    QCOMPARE(table.m_RecordCount, 1);

    // Two requests: ids simplified, then the 501st alone.
    QStringList first = numbers(1, 500);
    // Request text is the comma-joined ids, the offset 0 and the group size.
    QCOMPARE(requests("GetWellsFromIDsGZip", first.join(',') + " 0 500").size(), 1);
    QCOMPARE(requests("GetWellsFromIDsGZip", "501 0 1").size(), 1);
    // One lithology query with the ids as they stand.
    const QString lithology = DBStationsTable::lithologyCountSql(ids);
    // The padding of " 3 " survives into the SQL text.
    QVERIFY(lithology.contains(QStringLiteral(",2, 3 ,4,")));
    QCOMPARE(m_Service.operationsReceiving(lithology).size(), 1);

    // Every well of the database, in the order of the ids, as the database holds it.
    const QStringList expected = SqliteFile::rows(
        valley(), QStringLiteral(
                      "select w.WellID, w.WellName, ws.CountyID, printf('%.2f', coalesce(rp.GSElevation, -999999)),"
                      " printf('%.1f', coalesce(w.MinPerforatedDepth, -999999)),"
                      " coalesce(substr(w.CompletionDate, 1, 10), '1800-01-01'), coalesce(ws.BedrockEncountered, 1),"
                      " printf('%.1f', coalesce(ws.BOAElevation, -999999)),"
                      " (select count(*) from WellSiteLithology l where l.WellSiteID = ws.WellSiteID),"
                      " (select count(*) from ReferenceFileObject o where o.ObjectType = 0 and o.ObjectID = w.WellID)"
                      " from Well w join WellSite ws on ws.WellSiteID = w.WellSiteID"
                      " join WellReferencePoint rp on rp.WellID = w.WellID and rp.IsCurrent = 1 order by w.WellID"));
    // Only 300 wells exist, so most of the 501 ids are simply absent from m_Records.
    QCOMPARE(expected.size(), 300);
    QStringList lines;
    bool someLithology = false;
    for (const WellData& w : table.m_Records) {
        // Formatted with the same precision as the SQL's printf, so the numbers compare as text.
        lines.append(QStringList{QString::number(w.WellID), w.WellName, QString::number(w.CountyID),
                                 QString::number(w.GSElevation, 'f', 2), QString::number(w.MinPerforatedDepth, 'f', 1),
                                 w.CompletionDate.toString(QStringLiteral("yyyy-MM-dd")),
                                 QString::number(w.BedrockEncountered), QString::number(w.BOAElevation, 'f', 1),
                                 QString::number(w.LithologyCount), QString::number(w.NumberOfDocuments)}
                         .join('\t'));
        // Guards against a pass where every lithology count is 0 on both sides.
        someLithology = someLithology || w.LithologyCount > 0;
        // Every returned well has a converted, non-zero map point.
        QVERIFY(w.MapX != 0.0 && w.MapY != 0.0);
    }
    QCOMPARE(lines, expected);
    QVERIFY(someLithology);
}

// Stations go in groups of 100, so 101 ids give 100 then one; colours follow colorByIndex of the
// id modulo 16, e.g. id 17 uses index 1.
void TestStationTables::stationsInGroupsOf100()
{
    DBSWStationsTable table;
    table.m_StationIDs = numbers(1, 101);
    table.run();
    QCOMPARE(table.m_Status, int(dataRetriever::StatusDone));
    QCOMPARE(requests("getStationsFromIDs", numbers(1, 100).join(',') + " 0 100").size(), 1);
    QCOMPARE(requests("getStationsFromIDs", "101 0 1").size(), 1);
    QStringList names;
    for (const SWStationData& s : table.m_Records) {
        names.append(QStringLiteral("%1\t%2\t%3").arg(s.SWStationID).arg(s.Name).arg(s.NumberOfPhotos));
        QCOMPARE(s.SFLineColor, XUtility::colorByIndex(s.SWStationID % 16, Qt::blue));
    }
    // Names and photo counts must equal the SWStation table in id order.
    QCOMPARE(names, SqliteFile::rows(valley(), QStringLiteral("select SWStationID, Name, NumberOfPhotos from SWStation"
                                                              " order by SWStationID")));
}

void TestStationTables::weatherStations()
{
    DBWeatherStationTable table;
    // Four ids go out in one request in the given order; three records come back, so one id finds
    // nothing.
    table.m_StationIDs = QStringList{"8", "7", "99", "1"};
    table.run();
    QCOMPARE(table.m_Status, int(dataRetriever::StatusDone));
    QCOMPARE(requests("getWeatherStationsFromIDsGZip", "8,7,99,1 0 4").size(), 1);
    QCOMPARE(table.m_Records.size(), 3);
    const WeatherStationRecord& airport = table.m_Records.at(0);
    QCOMPARE(airport.StationName, QStringLiteral("Sacramento Airport"));
    // A missing elevation unit reads as -999999.
    QCOMPARE(airport.ElevationUnitID, -999999);
    QCOMPARE(airport.LineColor, QColor(XUtility::colorByIndex(8, Qt::blue)));
    const WeatherStationRecord& orland = table.m_Records.at(1);
    QCOMPARE(orland.IsActive, 0);
    QCOMPARE(orland.DisconnectDate, QStringLiteral("2019-06-30"));
    QCOMPARE(orland.NetworkName, QStringLiteral("Cooperative Observer Network"));
    QCOMPARE(table.m_Records.at(2).WMOID, QStringLiteral("72491"));
}

// waits lists the retry waits expected. Three failed calls give three attempts with two 1000 ms
// waits, while a page that will not inflate or ends inside a record fails at once without a retry.
void TestStationTables::failedGroups_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QList<int>>("waits");

    QTest::newRow("wells, three failed calls") << "GetWellsFromIDsGZip" << "fail 3" << QList<int>{1000, 1000};
    QTest::newRow("wells, no result element") << "GetWellsFromIDsGZip" << "omit 3" << QList<int>{1000, 1000};
    QTest::newRow("wells, page that does not inflate") << "GetWellsFromIDsGZip" << "truncate" << QList<int>{};
    QTest::newRow("wells, page ending inside a record") << "GetWellsFromIDsGZip" << "cut" << QList<int>{};
    QTest::newRow("stations, three failed calls") << "getStationsFromIDs" << "fail 3" << QList<int>{1000, 1000};
    QTest::newRow("weather, page that does not inflate") << "getWeatherStationsFromIDsGZip" << "truncate"
                                                         << QList<int>{};
}

void TestStationTables::failedGroups()
{
    QFETCH(QString, operation);
    QFETCH(QString, fault);
    QFETCH(QList<int>, waits);

    // The fault text is the operation, a space and the fault, e.g. "getStationsFromIDs fail 3".
    QVERIFY(m_Service.injectFault(operation + ' ' + fault));
    int status = 0;
    if (operation == QLatin1String("GetWellsFromIDsGZip")) {
        DBStationsTable table;
        table.m_WellIDs = numbers(1, 3);
        table.run();
        status = table.m_Status;
    } else if (operation == QLatin1String("getStationsFromIDs")) {
        DBSWStationsTable table;
        table.m_StationIDs = numbers(1, 3);
        table.run();
        status = table.m_Status;
    } else {
        DBWeatherStationTable table;
        table.m_StationIDs = numbers(1, 3);
        table.run();
        status = table.m_Status;
    }
    QCOMPARE(status, int(dataRetriever::StatusFailed));
    QCOMPARE(m_Waits, waits);

    // One failed call less is still a complete fetch.
    if (fault.endsWith(QLatin1String(" 3"))) {
        m_Waits.clear();
        // Turns "fail 3" into "fail 2" or "omit 3" into "omit 2", so the third attempt succeeds
        // after the same two waits.
        QVERIFY(m_Service.injectFault(operation + ' ' + fault.left(fault.size() - 1) + '2'));
        DBSWStationsTable stations;
        DBStationsTable wells;
        // Rows ending in " 3" are only wells or stations, so the else branch covers both well
        // rows.
        if (operation == QLatin1String("getStationsFromIDs")) {
            stations.m_StationIDs = numbers(1, 3);
            stations.run();
            QCOMPARE(stations.m_Status, int(dataRetriever::StatusDone));
            QCOMPARE(stations.m_Records.size(), 3);
        } else {
            wells.m_WellIDs = numbers(1, 3);
            wells.run();
            QCOMPARE(wells.m_Status, int(dataRetriever::StatusDone));
            QCOMPARE(wells.m_Records.size(), 3);
        }
        QCOMPARE(m_Waits, QList<int>({1000, 1000}));
    }
}

// With no ids each table ends Failed and the received-text count is unchanged, so nothing is sent.
void TestStationTables::emptyIdListSendsNothing()
{
    const int before = m_Service.receivedTextCount();
    DBStationsTable wells;
    wells.run();
    DBSWStationsTable stations;
    stations.run();
    DBWeatherStationTable weather;
    weather.run();
    QCOMPARE(wells.m_Status, int(dataRetriever::StatusFailed));
    QCOMPARE(stations.m_Status, int(dataRetriever::StatusFailed));
    QCOMPARE(weather.m_Status, int(dataRetriever::StatusFailed));
    QCOMPARE(m_Service.receivedTextCount(), before);
}

void TestStationTables::stopDuringAWait()
{
    // The well table sets its running status once: a stop during a wait survives although every
    // group is still fetched.
    DBStationsTable wells;
    // 501 ids make two groups; the first call fails once, so the hook stops the table during the
    // only wait.
    wells.m_WellIDs = numbers(1, 501);
    m_OnWait = [&wells]() { wells.stop(); };
    QVERIFY(m_Service.injectFault(QStringLiteral("GetWellsFromIDsGZip fail 1")));
    wells.run();
    QCOMPARE(wells.m_Status, int(dataRetriever::StatusStopped));
    // 300 is every well in the database, so both groups ran to the end.
    QCOMPARE(wells.m_Records.size(), 300);

    // The station table sets it again at the next group.
    DBSWStationsTable stations;
    stations.m_StationIDs = numbers(1, 101);
    m_OnWait = [&stations]() { stations.stop(); };
    QVERIFY(m_Service.injectFault(QStringLiteral("getStationsFromIDs fail 1")));
    stations.run();
    QCOMPARE(stations.m_Status, int(dataRetriever::StatusDone));
    // Both groups still ran, and the stop was lost to the running status set at the second group.
    QCOMPARE(stations.m_Records.size(), 6);
}

void TestStationTables::failedLithologyQueryLeavesCountsAtZero()
{
    // The injected fault makes the lithology query fail, yet the fetch ends Done with all 300
    // wells and every count at 0.
    QVERIFY(m_Service.injectFault(QStringLiteral("* fail 3")));
    DBStationsTable table;
    table.m_WellIDs = numbers(1, 300);
    table.run();
    QCOMPARE(table.m_Status, int(dataRetriever::StatusDone));
    QCOMPARE(table.m_Records.size(), 300);
    for (const WellData& w : table.m_Records)
        QCOMPARE(w.LithologyCount, 0);

    // Ids that are no numbers stay out of the SQL text; none at all sends no query.
    QCOMPARE(DBStationsTable::lithologyCountSql({"1", "2); drop table Well; --", " 7"}),
             DBStationsTable::lithologyCountSql({"1", " 7"}));
    // With no numeric id left the text is empty.
    QCOMPARE(DBStationsTable::lithologyCountSql({"x"}), QString());
}

QTEST_MAIN(TestStationTables)
#include "tst_stationtables.moc"
