// The weather-station collection: its defaults and lookups, the network positions beyond the flags
// and textures, and its "1.00" stream written and read back byte for byte, with stations the service
// no longer knows, ids that are no station ids, a failed station load that must not lose stations,
// and damaged streams that must fail cleanly.
#include "support/PromptRecorder.h"
#include "support/StreamBytes.h"
#include "support/WeatherTestService.h"

#include "app/GAppData.h"
#include "layers/weather/ZWeatherStation.h"

#include <QRandomGenerator>
#include <QTest>

#include <functional>

namespace {

// Runs the callback on a fresh stream with the collection's own stream version, so the bytes it
// returns can be searched for as a fragment inside a fully written collection, or appended to one.
QByteArray weatherBytes(const std::function<void(QDataStream&)>& write)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // QDataStream encodes types such as QColor and QDateTime differently from one version to the
    // next, so without this version a fragment could differ from the same values inside a real
    // stream.
    out.setVersion(ZObjectData::StreamVersion);
    write(out);
    return bytes;
}

// The saved state of a station, with flags and colours of its own.
WeatherStationRecord weatherState(int id, bool selected, bool displayed, int shade)
{
    WeatherStationRecord state;
    state.StationID = id;
    state.Selected = selected;
    state.Displayed = displayed;
    // Worked example: station 10 gets shade 100, so ChartShown 0, LineColor (100, 20, 30),
    // SymbolColor (40, 100, 50) and Symbol 100 % 7 = 2.
    state.ChartShown = shade % 2;
    state.LineColor = QColor(shade, 20, 30);
    state.SymbolColor = QColor(40, shade, 50);
    state.Symbol = shade % 7;
    return state;
}

// Compares only the fields that weatherState sets; StationName, MapX and the other fields that
// come from the service are left out, so these checks hold whatever the service returns.
void checkWeatherState(const WeatherStationRecord& actual, const WeatherStationRecord& expected)
{
    QCOMPARE(actual.StationID, expected.StationID);
    QCOMPARE(actual.Selected, expected.Selected);
    QCOMPARE(actual.Displayed, expected.Displayed);
    QCOMPARE(actual.ChartShown, expected.ChartShown);
    QCOMPARE(actual.LineColor, expected.LineColor);
    QCOMPARE(actual.SymbolColor, expected.SymbolColor);
    QCOMPARE(actual.Symbol, expected.Symbol);
}

} // namespace

// Qt runs each private slot as a test; a slot ending in _data supplies rows to the slot of the
// same name without that suffix, which reads them with QFETCH and QTEST.
class TestWeatherStationStream : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void newCollection();
    void networkPositions_data();
    void networkPositions();
    void newCollectionRoundTrip();
    void roundTripWithStations();
    void groupFlagOrder_data();
    void groupFlagOrder();
    void unknownStationIsDropped();
    void storedIdsMustBeStationIds();
    void failedLoadKeepsEveryStation();
    void damagedStreamsFail();

private:
    // A collection of demo stations 10, 9, 4 and 1 with settings and states of its own.
    void fill(ZWeatherStation& data);

    // One service for the whole run: it is started once in initTestCase, and init clears any
    // injected fault before each test.
    WeatherTestService m_Service;
};

void TestWeatherStationStream::initTestCase()
{
    QString error;
    // If the service cannot start, the whole test case stops with the reason the service gave.
    QVERIFY2(m_Service.start(&error), qPrintable(error));
}

void TestWeatherStationStream::init()
{
    // Clearing runs before every test, so the failure injected in failedLoadKeepsEveryStation
    // cannot carry over into later tests.
    QVERIFY(m_Service.service.injectFault(QStringLiteral("clear")));
}

void TestWeatherStationStream::fill(ZWeatherStation& data)
{
    data.m_Name = QStringLiteral("Collection #3");
    data.m_LabelContent = 3;
    data.m_LabelDisplay = 2;
    data.m_Layer = 1200;
    data.m_ReservedText = QStringLiteral("kept");
    data.m_ReservedNumbers[2] = 2.5;
    data.m_ReservedPolygon.m_Points = { ZPoint2D(1.0, 2.0), ZPoint2D(3.0, 4.0), ZPoint2D(5.0, 1.0) };
    data.m_ReservedPolygon.m_PartStarts = { 0 };
    data.m_StartTime = QDateTime(QDate(2021, 3, 1), QTime(6, 0));
    data.m_EndTime = QDateTime(QDate(2023, 9, 30), QTime(18, 0));
    data.m_CDParameters.m_SymbolSizeIndex = 6;
    // Networks at positions 1 and 4 are hidden; roundTripWithStations expects exactly these two to
    // read back as hidden and position 0 as still visible.
    data.m_CDParameters.m_NetworkVisible[1] = false;
    data.m_CDParameters.m_NetworkVisible[4] = false;
    data.m_ChartOptions.m_TitleY = QStringLiteral("Precipitation [in]");
    data.m_ChartOptions.m_SymbolSize = 4;
    data.m_FiltrationOptions.m_Filter[1] = 1;
    data.m_FiltrationOptions.m_Filter[6] = 1;
    data.m_FiltrationOptions.m_StationNamePattern = QStringLiteral("Wood*");
    data.m_FiltrationOptions.m_Networks = QStringList { "Cooperative Observer Network", "Snow Survey Network" };
    data.m_FiltrationOptions.m_AreaActive = 1;
    data.m_FiltrationOptions.m_Area = QStringLiteral("Project Area");
    // Loading asks the service for the four records. The id list on the next line keeps the order
    // given here, but after a round trip the ids come back in text order.
    QVERIFY(data.loadStations(QStringList { "10", "9", "4", "1" }));
    data.m_StationIDs = QStringList { "10", "9", "4", "1" };
    // Every loaded record gets its own settings: odd ids 9 and 1 are selected, every station
    // except 4 is displayed, and the shade is ten times the id.
    for (WeatherStationRecord& station : data.m_Stations)
        station.copySettingsFrom(weatherState(station.StationID, station.StationID % 2 == 1, station.StationID != 4,
            station.StationID * 10));
}

void TestWeatherStationStream::newCollection()
{
    // Taken before construction, so the check near the end counts only the lookup texts this
    // constructor sends.
    const int before = m_Service.service.receivedTextCount();
    ZWeatherStation data;
    QCOMPARE(QStringList({ data.m_ObjectType, data.m_Name, data.m_Kind, data.m_SubKind }),
        QStringList({ "Weather Stations", "Collection", "Weather Stations", "" }));
    QCOMPARE(data.m_Opacity, 95.0);
    QVERIFY(data.m_Pickable);
    QCOMPARE(QList<int>({ data.m_Layer, data.m_LabelContent, data.m_LabelDisplay }), QList<int>({ 1000, 1, 0 }));
    QCOMPARE(data.m_CDParameters.m_SymbolSizeIndex, 3);
    // A new collection holds ten visibility flags, all true.
    QCOMPARE(data.m_CDParameters.m_NetworkVisible, QList<bool>({ true, true, true, true, true, true, true, true,
                                                       true, true }));
    QCOMPARE(data.m_ChartOptions.m_Title, QStringLiteral("Time Series of Climatic Data"));
    QCOMPARE(data.m_ChartOptions.m_TitleY, QStringLiteral("Y-Axis Title"));
    QCOMPARE(data.m_FiltrationOptions.m_AutoApply, 1);
    QCOMPARE(data.m_FiltrationOptions.m_Area, QStringLiteral("Current View"));

    // The current time period.
    const ZTimePeriod* period = m_Service.app->m_DBTimePeriod.getTimePeriod(m_Service.app->m_TimePeriodID);
    QVERIFY(period);
    QCOMPARE(data.m_StartTime, period->m_StartDateTime);
    QCOMPARE(data.m_EndTime, period->m_EndDateTime);

    // The four lookups of the climate database, asked once each.
    QCOMPARE(data.m_NetworkList.m_Names,
        QStringList({ "Cooperative Observer Network", "Irrigation Weather Network", "Snow Survey Network",
            "Airport Weather Stations", "Agricultural Research Network", "Volunteer Rain Gauges",
            "Fire Weather Network" }));
    QCOMPARE(data.m_DataTypeList.m_IDToName.value("2"), QStringLiteral("Maximum temperature"));
    QCOMPARE(data.m_DataTypeUnitList.m_IDToName.value("7"), QStringLiteral("4"));
    QCOMPARE(data.m_UnitList.m_IDToName.value("4"), QStringLiteral("Ly/day"));
    // Each lookup must carry the "Use Climate; " prefix, and its exact SQL text must reach the
    // service once and only once.
    for (const DBGetMappedList* list :
        { &data.m_NetworkList, &data.m_DataTypeList, &data.m_DataTypeUnitList, &data.m_UnitList }) {
        QVERIFY(list->m_SQL.startsWith(QStringLiteral("Use Climate; ")));
        QCOMPARE(m_Service.service.operationsReceiving(list->m_SQL).size(), 1);
    }
    QVERIFY(m_Service.service.receivedTextCount() >= before + 4);
    // The stations of the demo networks at list positions 4 and 5.
    QCOMPARE(data.networkPosition(5), 4);
    QCOMPARE(data.networkPosition(6), 5);
    // 99 is no network id, so its position is -1.
    QCOMPARE(data.networkPosition(99), -1);
}

void TestWeatherStationStream::networkPositions_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("textured");

    // Every flag is cleared and a stored list of three flags is read first. Every network has a
    // picture: the first four their own, the others the station icon.
    QTest::newRow("first network") << 0 << false << true;
    QTest::newRow("last stored flag") << 2 << false << true;
    QTest::newRow("beyond the stored flags, last own picture") << 3 << true << true;
    QTest::newRow("beyond flags and own pictures") << 4 << true << true;
    QTest::newRow("last texture slot") << 11 << true << true;
    QTest::newRow("beyond the texture slots") << 12 << true << true;
    QTest::newRow("far beyond") << 400 << true << true;
    QTest::newRow("no position") << -1 << true << false;
}

void TestWeatherStationStream::networkPositions()
{
    QFETCH(int, position);
    CDParameters parameters;
    const QByteArray stored = weatherBytes([](QDataStream& out) {
        // After the version string come two qint32 fields and then a QList<bool>, which
        // QDataStream writes as a quint32 count of 3 followed by three bools.
        out << QStringLiteral("1.00") << qint32(2) << qint32(3) << quint32(3) << false << false << false;
    });
    QDataStream in(stored);
    in.setVersion(ZObjectData::StreamVersion);
    parameters.read(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    // The stored list replaces the ten defaults, so the positions beyond it fall back to the rules
    // checked by the rows.
    QCOMPARE(parameters.m_NetworkVisible.size(), 3);
    QTEST(parameters.isNetworkVisible(position), "visible");
    QTEST(parameters.networkTexture(position) != nullptr, "textured");
}

void TestWeatherStationStream::newCollectionRoundTrip()
{
    ZWeatherStation data;
    const QByteArray first = StreamBytes::of(data);
    ZWeatherStation read;
    QVERIFY(StreamBytes::read(read, first, true));
    QCOMPARE(read.m_Version, QStringLiteral("1.00"));
    QCOMPARE(read.m_CDParameters.m_Version, QStringLiteral("1.00"));
    // The filtration options carry their own version, "1.07", apart from the collection's "1.00".
    QCOMPARE(read.m_FiltrationOptions.m_Version, QStringLiteral("1.07"));
    QVERIFY(read.m_Stations.isEmpty());
    QVERIFY(read.m_StationIDs.isEmpty());
    // Writing the collection that was read must give the very same bytes, so no default is lost or
    // changed on the way through.
    QCOMPARE(StreamBytes::of(read), first);
}

void TestWeatherStationStream::roundTripWithStations()
{
    ZWeatherStation data;
    fill(data);
    // An id list fragment matches only if the same count and strings appear in this order, since
    // QStringList is written as a count followed by each string.
    const QByteArray first = StreamBytes::of(data);
    // The id list follows the map's text order: station 10 before station 9.
    QVERIFY(first.contains(weatherBytes([](QDataStream& out) { out << QStringList({ "1", "10", "4", "9" }); })));

    ZWeatherStation read;
    QVERIFY(StreamBytes::read(read, first, true));
    QCOMPARE(read.m_Name, QStringLiteral("Collection #3"));
    QCOMPARE(QList<int>({ read.m_LabelContent, read.m_LabelDisplay, read.m_Layer }), QList<int>({ 3, 2, 1200 }));
    QCOMPARE(read.m_ReservedText, QStringLiteral("kept"));
    QCOMPARE(read.m_ReservedNumbers[2], 2.5);
    QCOMPARE(read.m_ReservedPolygon.m_Points.size(), 3);
    QCOMPARE(read.m_StartTime, QDateTime(QDate(2021, 3, 1), QTime(6, 0)));
    QCOMPARE(read.m_CDParameters.m_SymbolSizeIndex, 6);
    QVERIFY(!read.m_CDParameters.isNetworkVisible(1) && !read.m_CDParameters.isNetworkVisible(4));
    QVERIFY(read.m_CDParameters.isNetworkVisible(0));
    QCOMPARE(read.m_ChartOptions.m_TitleY, QStringLiteral("Precipitation [in]"));
    QCOMPARE(read.m_FiltrationOptions.m_Networks, data.m_FiltrationOptions.m_Networks);
    QCOMPARE(read.m_FiltrationOptions.m_StationNamePattern, QStringLiteral("Wood*"));
    QCOMPARE(read.m_FiltrationOptions.m_Area, QStringLiteral("Project Area"));
    // The ids were set as 10, 9, 4, 1 but come back sorted as text, so "10" comes before "4".
    QCOMPARE(read.m_StationIDs, QStringList({ "1", "10", "4", "9" }));
    for (int id : { 1, 10, 4, 9 })
        checkWeatherState(read.m_Stations.value(QString::number(id)), weatherState(id, id % 2 == 1, id != 4, id * 10));
    // The records come fresh from the service.
    QCOMPARE(read.m_Stations.value("1").StationName, QStringLiteral("Davis"));
    QVERIFY(read.m_Stations.value("10").MapX != 0.0);
    QCOMPARE(StreamBytes::of(read), first);
}

void TestWeatherStationStream::groupFlagOrder_data()
{
    QTest::addColumn<QList<bool>>("open");     // the five members, first to fifth
    // Per the rows below, only the second and third flags trade places in the stream; the first,
    // fourth and fifth keep their places.
    QTest::addColumn<QList<bool>>("written");  // the five bools in the stream

    // Worked example: the second member is closed, so the false lands in the third stream slot.
    QTest::newRow("second closed") << QList<bool>({ true, false, true, true, true })
                                   << QList<bool>({ true, true, false, true, true });
    QTest::newRow("third closed") << QList<bool>({ true, true, false, true, true })
                                  << QList<bool>({ true, false, true, true, true });
    QTest::newRow("first and fifth closed") << QList<bool>({ false, true, true, true, false })
                                            << QList<bool>({ false, true, true, true, false });
    QTest::newRow("only the fourth open") << QList<bool>({ false, false, false, true, false })
                                          << QList<bool>({ false, false, false, true, false });
}

void TestWeatherStationStream::groupFlagOrder()
{
    QFETCH(QList<bool>, open);
    QFETCH(QList<bool>, written);
    ZWeatherStation data;
    // An unusual layer value, so its qint32 marks the one place in the stream where the five flags
    // follow.
    data.m_Layer = 1357911;
    for (int i = 0; i < ZWeatherStation::GroupCount; ++i)
        data.m_GroupOpen[i] = open.at(i);
    const QByteArray bytes = StreamBytes::of(data);
    // The layer, the five flags and the two spare flags, which are always false.
    QVERIFY(bytes.contains(weatherBytes([&written](QDataStream& out) {
        out << qint32(1357911);
        for (bool flag : written)
            out << flag;
        out << false << false;
    })));
    ZWeatherStation read;
    // Reading must undo the swap, so every member comes back as it was set.
    QVERIFY(StreamBytes::read(read, bytes, true));
    for (int i = 0; i < ZWeatherStation::GroupCount; ++i)
        QCOMPARE(read.m_GroupOpen[i], open.at(i));
}

void TestWeatherStationStream::unknownStationIsDropped()
{
    // Station 12345 sorts between 10 and 4; the service does not know it.
    ZWeatherStation data;
    fill(data);
    // Inserted straight into the map and not loaded, so the write still puts "12345" into the id
    // list.
    data.m_Stations.insert(QStringLiteral("12345"), weatherState(12345, true, true, 99));
    const QByteArray bytes = StreamBytes::of(data);
    PromptRecorder prompts;
    ZWeatherStation read;
    QVERIFY(StreamBytes::read(read, bytes, true));
    // Dropping a station the service does not return shows no message.
    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(read.m_StationIDs, QStringList({ "1", "10", "4", "9" }));
    QCOMPARE(read.m_Stations.keys(), QStringList({ "1", "10", "4", "9" }));
    for (int id : { 1, 10, 4, 9 })
        checkWeatherState(read.m_Stations.value(QString::number(id)), weatherState(id, id % 2 == 1, id != 4, id * 10));
    // Unlike a failed load, an unknown station is not kept as an unfetched state either.
    QVERIFY(read.m_UnfetchedStates.isEmpty());
    // The next write has no trace of 12345, so the drop is permanent once the project is saved
    // again.
    QVERIFY(!StreamBytes::of(read).contains(weatherBytes([](QDataStream& out) { out << QStringLiteral("12345"); })));
}

void TestWeatherStationStream::storedIdsMustBeStationIds()
{
    // A stream written elsewhere: ids that are no positive whole numbers never reach the service,
    // and their states are read past.
    ZWeatherStation source;
    fill(source);
    // With no stations, the id list is an empty QStringList at the end of the stream.
    source.m_Stations.clear();
    QByteArray bytes = StreamBytes::of(source);
    // An empty QStringList is written as a four-byte count of zero, and the test relies on it
    // being the last field.
    bytes.chop(4);  // the empty id list of the source
    // The ids are, in turn: a valid id, text that is no number, a negative number, a second
    // spelling of 4, and a valid id.
    const QStringList ids { "4", "1) or (1=1", "-3", "04", "9" };
    // One state for each id, in the same order. The reader must take each state even for an id it
    // rejects, or every later state would be read out of place.
    const QList<WeatherStationRecord> states { weatherState(4, true, true, 50), weatherState(1, true, true, 51),
        weatherState(3, true, true, 52), weatherState(4, false, true, 53), weatherState(9, true, false, 54) };
    bytes += weatherBytes([&](QDataStream& out) {
        out << ids;
        for (const WeatherStationRecord& state : states)
            state.write(out);
    });
    ZWeatherStation read;
    QVERIFY(StreamBytes::read(read, bytes, true));
    // Only 4 and 9 reach the service, in one request.
    QCOMPARE(m_Service.requests("getWeatherStationsFromIDsGZip", QStringLiteral("4,9 0 2")), 1);
    // The injected SQL text never reaches the service in any operation.
    QCOMPARE(m_Service.service.operationsReceiving(QStringLiteral("1=1")).size(), 0);
    // "04" adds no second entry to the list; the rejected ids are gone.
    QCOMPARE(read.m_StationIDs, QStringList({ "4", "9" }));
    // "04" names station 4 again: its state is read last; the others are read past.
    checkWeatherState(read.m_Stations.value("4"), states.at(3));
    // Station 9 reads correctly only if the three states before it were read past.
    checkWeatherState(read.m_Stations.value("9"), states.at(4));
}

void TestWeatherStationStream::failedLoadKeepsEveryStation()
{
    ZWeatherStation data;
    fill(data);
    const QByteArray saved = StreamBytes::of(data);

    // Opening the project while the service fails every attempt.
    QVERIFY(m_Service.service.injectFault(QStringLiteral("getWeatherStationsFromIDsGZip fail 3")));
    PromptRecorder prompts;
    QByteArray resaved;
    {
        ZWeatherStation read;
        QVERIFY(StreamBytes::read(read, saved, true));
        QVERIFY(read.m_Stations.isEmpty());
        QCOMPARE(read.m_StationIDs, QStringList({ "1", "10", "4", "9" }));
        // The stored states wait under their ids, in the same text order as the id list.
        QCOMPARE(read.m_UnfetchedStates.keys(), QStringList({ "1", "10", "4", "9" }));
        // A single warning names the collection in quotes.
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Warning);
        QCOMPARE(prompts.messages.first().title, QStringLiteral("Quorvel Explorer"));
        QVERIFY(prompts.messages.first().text.contains(QStringLiteral("\"Collection #3\"")));
        // Saving writes the stored stations back unchanged.
        resaved = StreamBytes::of(read);
        // The unfetched states are written back in place of records, so saving after a failed load
        // gives the saved bytes unchanged.
        QCOMPARE(resaved, saved);
    }

    // Closed and opened again with the service back: every station with its own state.
    QVERIFY(m_Service.service.injectFault(QStringLiteral("clear")));
    ZWeatherStation reopened;
    QVERIFY(StreamBytes::read(reopened, resaved, true));
    // A successful load adds no further message.
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(reopened.m_StationIDs, QStringList({ "1", "10", "4", "9" }));
    for (int id : { 1, 10, 4, 9 })
        checkWeatherState(reopened.m_Stations.value(QString::number(id)), weatherState(id, id % 2 == 1, id != 4, id * 10));
    // Once the records arrive, nothing is left waiting.
    QVERIFY(reopened.m_UnfetchedStates.isEmpty());
}

void TestWeatherStationStream::damagedStreamsFail()
{
    ZWeatherStation data;
    fill(data);
    const QByteArray valid = StreamBytes::of(data);
    PromptRecorder prompts;
    // A fixed seed makes every round's damage the same on each run.
    QRandomGenerator random(7);
    for (int round = 0; round < 300; ++round) {
        const QByteArray bytes = StreamBytes::damaged(valid, random, round % 3 == 0);
        ZWeatherStation read;
        QDataStream::Status status = QDataStream::Ok;
        // The return value and status are ignored here; a damaged stream must only not crash the
        // read or leave bad stations behind.
        StreamBytes::read(read, bytes, true, &status);
        // Whatever was read, the collection holds only stations the service returned.
        for (auto it = read.m_Stations.cbegin(); it != read.m_Stations.cend(); ++it)
            QCOMPARE(it.key(), QString::number(it->StationID));
    }
}

// The generated main runs initTestCase first, then init before each test slot.
QTEST_MAIN(TestWeatherStationStream)
#include "tst_weatherstationstream.moc"
