// The station collection's data object: its defaults, labels, counts, legend groups and unit ids,
// the access conditions per set of rights, the loading of stations and of the flow network, and the
// per-station series caches and bulk downloads, through the real SOAP path.
#include "support/PromptRecorder.h"
#include "support/RecordingProgressBar.h"
#include "support/StationTestService.h"

#include "app/GAppData.h"
#include "app/PreferencesData.h"
#include "app/ProgramGlobals.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "service/DBSWFlowData.h"
#include "service/DBSWQData.h"

#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QTest>

namespace {

// Tests the station collection object ZSWStationData against one test service that is started once
// and shared by every test. Before each test, injected faults are cleared, the station lists are
// refilled and the user is signed in with no rights. Defaults, labels, counts and legend groups
// are checked on records inserted by hand, and the legend groups follow m_LegendClassification.
// Access conditions are compared as exact SQL text built from the signed-in user's rights, id and
// organisation. Station loading, the flow network and the per-station series caches go through the
// SOAP service, with faults injected to drive the failure paths, and bulk downloads are watched
// through a recording progress bar and a zero-interval timer.
SWStationData station(int id, int type, int group, bool displayed = true, bool selected = false)
{
    SWStationData record;
    record.SWStationID = id;
    record.StationTypeID = type;
    record.StationGroupID = group;
    record.Displayed = displayed;
    record.Selected = selected;
    return record;
}

// The source and target both use the same datum string. loadStations expects LoadStations to
// produce exactly these map coordinates, so the two projection calls have to stay in step.
QPointF mercator(double latitude, double longitude)
{
    double x = 0, y = 0;
    XUtility::geodeticToMercator(latitude, longitude, QStringLiteral("WGE"), &x, &y, QStringLiteral("WGE"));
    return QPointF(x, y);
}

using Links = QVector<QPair<int, int>>;

} // namespace

// Each slot runs on the shared service. A test that needs rights, faults or a progress bar sets
// them itself, and init resets the faults and the sign-in.
class TestSWStationData : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void newCollectionDefaults();
    void labels_data();
    void labels();
    void countsAndGroups();
    void groupSymbols_data();
    void groupSymbols();
    void unitIds();
    void stationAccessCondition_data();
    void stationAccessCondition();
    void qualityAccessCondition_data();
    void qualityAccessCondition();
    void loadStations();
    void failedLoadsChangeNothing_data();
    void failedLoadsChangeNothing();
    void flowNetwork_data();
    void flowNetwork();
    void failedFlowNetworkIsSilent();
    void flowSeriesAreFetchedOnce();
    void qualitySeriesPerStation();
    void bulkDownloads_data();
    void bulkDownloads();

private:
    // Started once in initTestCase and kept for the whole run. Its station lists and group lists
    // are what the constructors and the loads read.
    StationTestService m_Service;
};

void TestSWStationData::initTestCase()
{
    QString error;
    // If the service cannot start, the run stops here with the service's own error text.
    QVERIFY2(m_Service.start(&error), qPrintable(error));
}

void TestSWStationData::init()
{
    // Faults are cleared first, so a fault queued by an earlier test cannot reach the refill or
    // the sign-in. Signing in with an empty list gives no rights, and the access-condition tests
    // sign in again with their own list.
    QVERIFY(m_Service.service.injectFault(QStringLiteral("clear")));
    m_Service.fillStationLists();
    m_Service.signIn({});
}

void TestSWStationData::newCollectionDefaults()
{
    // The preferences must be set before the collection is constructed: the symbol sizes 1, 4 and
    // 5 are the values the chart loop below expects for flow, effluent and water parameter.
    g_Preferences.SFSymbolSizeID = 1;
    g_Preferences.EFSymbolSizeID = 4;
    g_Preferences.SWQSymbolSizeID = 5;
    // The group list is filled before construction because m_StationGroupVisible must end up with
    // exactly these two ids (2 and 7), each set to 1.
    WellTestService::fillList(m_Service.app->m_DBStationGroupList2, { "2", "7" }, { "Feather River", "Delta" });
    ZSWStationData data;

    QCOMPARE(QStringList({ data.m_ObjectType, data.m_Name, data.m_Kind, data.m_SubKind }),
        QStringList({ "SWStation", "Station Collection", "Monitoring Stations", "" }));
    QVERIFY(data.m_Pickable);
    QCOMPARE(QList<int>({ data.m_LabelContent, data.m_LabelDisplay, data.m_LegendClassification, data.m_DrawingLayer }),
        QList<int>({ 2, 0, 0, 600 }));
    QCOMPARE(data.m_SymbolSize, 7.0f);
    QVERIFY(data.m_ShowIndicators);
    QCOMPARE(data.m_StationTypeVisible, (QMap<int, int> { { 1, 1 }, { 2, 1 }, { 3, 1 } }));
    QCOMPARE(data.m_StationGroupVisible, (QMap<int, int> { { 2, 1 }, { 7, 1 } }));
    QCOMPARE(data.m_ChartSplitterSizes, QList<int>({ 480, 140 }));
    QVERIFY(!data.m_ChartShowDubiousData);

    // The options are held by reference, so the loop reads the collection's own chart options
    // rather than copies.
    struct Chart {
        const chartOptions& options;
        QStringList titles;
        int symbolSize;
    };
    const Chart charts[] = {
        { data.m_FlowChartOptions, { "Stream Flow", "Date", "Flow Rate [cfs]", "", "" }, 1 },
        { data.m_EffluentChartOptions, { "Effluent/Water Supply", "Date", "Flow Rate [MGD]", "", "" }, 4 },
        { data.m_WaterParameterChartOptions,
            { "Water Parameter", "Date", "Water Parameter", "Stream Flow Rate [cfs]",
                "Effluent/Water Supply Flow Rate [MGD]" },
            5 },
    };
    // Each chart is checked for its five titles (empty where there is no right axis), its symbol
    // size from the preferences and an auxiliary curve of 0.
    for (const Chart& chart : charts) {
        QCOMPARE(QStringList({ chart.options.m_Title, chart.options.m_TitleX, chart.options.m_TitleY,
                     chart.options.m_TitleYRight1, chart.options.m_TitleYRight2 }),
            chart.titles);
        QCOMPARE(chart.options.m_SymbolSize, chart.symbolSize);
        QCOMPARE(chart.options.m_AuxCurve, 0);
    }
}

// Content codes 0, 1 and 2 each have a row, and 5 stands for any other value. An id with no record
// always comes back as given, even under content 0, where a known station's label is empty.
void TestSWStationData::labels_data()
{
    QTest::addColumn<int>("content");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("unknown");

    QTest::newRow("none") << 0 << "" << "0077";
    QTest::newRow("station id") << 1 << "12" << "0077";
    QTest::newRow("station name, simplified") << 2 << "Cache Creek at Yolo" << "0077";
    QTest::newRow("other value") << 5 << "" << "0077";
}

void TestSWStationData::labels()
{
    QFETCH(int, content);
    ZSWStationData data;
    data.m_LabelContent = content;
    SWStationData creek = station(12, 1, 1);
    // Leading, trailing, tab and doubled whitespace. Only content 2 turns it into the
    // single-spaced name; content 1 gives the id and any other code gives an empty label.
    creek.Name = QStringLiteral("  Cache Creek\tat  Yolo ");
    data.m_Stations.insert(QStringLiteral("12"), creek);
    QTEST(data.GetStationLabel(creek), "label");
    QTEST(data.GetStationLabelByID(QStringLiteral("12")), "label");
    QTEST(data.GetStationLabelByID(QStringLiteral("0077")), "unknown");
}

// The arguments are id, type, group, displayed and selected. Station 2 is selected but hidden,
// station 3 is hidden and unselected, and "99" is listed in m_StationIDs without any record.
void TestSWStationData::countsAndGroups()
{
    ZSWStationData data;
    data.m_Stations.insert(QStringLiteral("1"), station(1, 1, 2, true, true));
    data.m_Stations.insert(QStringLiteral("2"), station(2, 1, 3, false, true));     // selected, hidden
    data.m_Stations.insert(QStringLiteral("3"), station(3, 2, 3, false, false));    // hidden
    data.m_Stations.insert(QStringLiteral("4"), station(4, 1, 3, true, false));
    data.m_StationIDs = QStringList { "1", "2", "3", "4", "99" };

    // Only station 1 counts, since it is both selected and displayed; station 2 is selected but
    // hidden.
    QCOMPARE(data.SelectedSiteCount(), 1);
    // Stations 1 and 4 are displayed, which gives 2.
    QCOMPARE(data.DisplayedSiteCount(), 2);
    QCOMPARE(data.UnselectedSiteCountInGroup(1), 1);
    QCOMPARE(data.UnselectedSiteCountInGroup(2), 1);
    QCOMPARE(data.SiteCountByFilter(2), 1);
    // Station 2 counts as selected even though it is hidden. An id without a record answers false.
    QVERIFY(data.IsSiteSelected(QStringLiteral("2")));
    QVERIFY(!data.IsSiteSelected(QStringLiteral("99")));
    // "04" reaches station "4", so the id is matched by its number and not by its exact text. "99"
    // has no record and does not create one, which is why the size stays 4.
    data.SetSiteSelected(QStringLiteral("04"), true);
    data.SetSiteSelected(QStringLiteral("99"), true);
    QVERIFY(data.m_Stations.value("4").Selected);
    QCOMPARE(data.m_Stations.size(), 4);

    // Under classification 0 the group argument is matched against StationTypeID. Type 2 is held
    // by station 3, and no station has type 3.
    QVERIFY(data.HasStationsInGroup(2));
    QVERIFY(!data.HasStationsInGroup(3));
    QVERIFY(data.IsStationInGroup(3, 2));
    QVERIFY(!data.IsStationInGroup(99, 2));
    // Classification 1 switches the match to StationGroupID. Group 3 holds stations 2, 3 and 4,
    // and no station is in group 1.
    data.m_LegendClassification = 1;
    QVERIFY(data.HasStationsInGroup(3));
    QVERIFY(!data.HasStationsInGroup(1));
    QVERIFY(data.IsStationInGroup(2, 3));
    QCOMPARE(data.UnselectedSiteCountInGroup(3), 1);
    // Classification 2 matches neither field, so every query comes out false or 0, even for
    // station 1's own type 1.
    data.m_LegendClassification = 2;
    QVERIFY(!data.HasStationsInGroup(1));
    QVERIFY(!data.IsStationInGroup(1, 1));
    QCOMPARE(data.UnselectedSiteCountInGroup(1), 0);
}

void TestSWStationData::groupSymbols_data()
{
    QTest::addColumn<int>("classification");
    QTest::addColumn<int>("group");
    // The row's position indexes the symbol list that StationTestService builds for that
    // classification.
    QTest::addColumn<int>("position");     // in the list; -1 the default symbol

    QTest::newRow("station type") << 0 << 2 << 1;
    QTest::newRow("station group") << 1 << 3 << 2;
    // Group 9 is not in the list and classification 2 is not handled, so both rows fall back to
    // the application's unknown image.
    QTest::newRow("group missing from the list") << 1 << 9 << -1;
    QTest::newRow("other classification") << 2 << 1 << -1;
}

void TestSWStationData::groupSymbols()
{
    QFETCH(int, classification);
    QFETCH(int, group);
    QFETCH(int, position);
    ZSWStationData data;
    data.m_LegendClassification = classification;
    const QImage symbol = data.GetGroupSymbol(group);
    if (position < 0) {
        // The null check keeps the fallback comparison meaningful, since two null images would
        // compare equal.
        QVERIFY(!m_Service.app->m_UnknownImage.isNull());
        QCOMPARE(symbol, m_Service.app->m_UnknownImage);
    } else {
        // A single pixel inside the symbol is compared with the colour the service gave that list
        // position.
        QCOMPARE(symbol.pixel(5, 5), StationTestService::symbolColor(classification, position).rgba());
    }
}

void TestSWStationData::unitIds()
{
    ZSWStationData data;
    SWStationData gauge = station(3, 1, 1);
    gauge.FlowUnitID = 81;
    gauge.EffluentUnitID = 16;
    data.m_Stations.insert(QStringLiteral("3"), gauge);
    // A held station answers with its own unit ids, here 81 and 16.
    QCOMPARE(data.GetFlowUnitID(QStringLiteral("3")), 81);
    QCOMPARE(data.GetEffluentUnitID(QStringLiteral("3")), 16);
    // An unknown station gives the units of stream flow and effluent, not the record's defaults.
    QCOMPARE(data.GetFlowUnitID(QStringLiteral("8")), 16);
    QCOMPARE(data.GetEffluentUnitID(QStringLiteral("8")), 19);
}

void TestSWStationData::stationAccessCondition_data()
{
    // Right codes 41 to 44 shape the station condition, and codes 11 and 203 have no effect on it.
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<QString>("condition");

    // The expected text embeds user id 7 and organisation 40, which stationAccessCondition sets
    // after signing in. The comparison is exact text, so every doubled space in the builder
    // matters.
    const QString own = "sws.datatrackingid in (select distinct datatrackingid from DataTracking where AddedBy = 7 or "
                        "DataManager = 7 or DataProcessor = 7) or sws.swstationid in (select distinct swstationid "
                        "from swstationaccesscontrolpro where userid = 7)";
    const QString owner = " or  sws.OwnerOrganizationId = 40";
    // This builds one restricted access mode: the station passes if the user tracks its data or is
    // listed in its access control, and, when byOwner is set, also if the user's organisation owns
    // it.
    auto restricted = [&](int mode, bool byOwner) {
        return QStringLiteral(" (  sws.AccessModeID = %1  and ( ").arg(mode) + own + (byOwner ? owner : QString())
            + " )) ";
    };
    // Mode 1 is always open. The two arguments supply the clause for mode 2 and for mode 3.
    auto condition = [](const QString& mode2, const QString& mode3) {
        return " (  sws.AccessModeID = 1  or " + mode2 + " or " + mode3 + " ) ";
    };
    // With 43 and 44 together, all three modes are open without conditions.
    QTest::newRow("43 and 44") << QList<int>({ 43, 44 })
                               << " (  sws.AccessModeID = 1  or  sws.AccessModeID = 2  or  sws.AccessModeID = 3  ) ";
    QTest::newRow("no station right") << QList<int>({ 11, 203 })
                                       << condition(restricted(2, false), restricted(3, false));
    // Right 41 adds the owner clause to mode 2, and right 42 adds it to mode 3. Combined with 43,
    // mode 2 opens fully while mode 3 keeps its 42 restriction.
    QTest::newRow("41 only") << QList<int>({ 41 }) << condition(restricted(2, true), restricted(3, false));
    QTest::newRow("42 only") << QList<int>({ 42 }) << condition(restricted(2, false), restricted(3, true));
    QTest::newRow("43 and 42") << QList<int>({ 43, 42 }) << condition(" sws.AccessModeID = 2 ", restricted(3, true));
}

void TestSWStationData::stationAccessCondition()
{
    QFETCH(QList<int>, rights);
    m_Service.signIn(rights);
    g_CurrentUser->m_UserID = 7;
    g_CurrentUser->m_OrganizationID = 40;
    // The condition is built from the rights, id and organisation held by g_CurrentUser at the
    // moment of the call.
    QTEST(ZSWStationData::BuildSWStationAccessCondition(), "condition");
}

void TestSWStationData::qualityAccessCondition_data()
{
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<QString>("condition");

    // This tracking clause is shared by both restricted quality modes. Only mode 2 adds the
    // organisation members' tracking of data type 104 and project membership.
    const QString tracking = " s.datatrackingid in (select distinct datatrackingid from DataTracking where AddedBy = 7 "
                             "or DataManager = 7 or DataProcessor = 7)";
    const QString mode2 = " (  sws.SWQAccessModeID = 2  and ( " + tracking
        + " or  sr.SourceOrganizationID = 40  or  s.datatrackingid in (select distinct dt.datatrackingid from "
          "DataTracking as dt, [user] as u where u.OrganizationID = 40 and (dt.AddedBy = u.UserID or "
          "dt.DataManager=u.userID or dt.DataProcessor = u.userID) and dt.DataTypeID = 104)  or  s.datatrackingid "
          "in (select distinct pdt.datatrackingid from ProjectDataTracking as pdt, ProjectUser as puser where "
          "pdt.ProjectID = puser.ProjectID and puser.UserID = 7) )) ";
    const QString mode3 = " (  sws.SWQAccessModeID = 3  and ( " + tracking + " or  sr.SourceOrganizationID = 40  )) ";
    // Rights 203 and 204 together open all three quality modes. The station rights 43 and 44 open
    // none, which shows the two condition builders read separate rights.
    QTest::newRow("203 and 204") << QList<int>({ 203, 204 })
                                 << " (  sws.SWQAccessModeID = 1  or  sws.SWQAccessModeID = 2  or "
                                    " sws.SWQAccessModeID = 3  ) ";
    QTest::newRow("no quality right") << QList<int>({ 43, 44 })
                                      << " (  sws.SWQAccessModeID = 1  or " + mode2 + " or " + mode3 + " ) ";
    // Right 204 alone opens mode 3 and leaves mode 2 restricted.
    QTest::newRow("204 only") << QList<int>({ 204 })
                              << " (  sws.SWQAccessModeID = 1  or " + mode2 + " or  sws.SWQAccessModeID = 3  ) ";
}

void TestSWStationData::qualityAccessCondition()
{
    QFETCH(QList<int>, rights);
    m_Service.signIn(rights);
    g_CurrentUser->m_UserID = 7;
    g_CurrentUser->m_OrganizationID = 40;
    // This uses the same user id 7 and organisation 40 as stationAccessCondition, since the
    // expected text embeds both.
    QTEST(ZSWStationData::BuildSWQAccessCondition(), "condition");
}

void TestSWStationData::loadStations()
{
    ZSWStationData data;
    // A held record with marks of its own, so the test can show that loading replaces it.
    SWStationData held = station(1, 3, 3, true, true);
    held.Name = QStringLiteral("old name");
    held.SFLineColor = QColor(1, 2, 3);
    data.m_Stations.insert(QStringLiteral("1"), held);
    // " 1 " is accepted with its spaces. The keys come back as "1", "2" and "5" in string order,
    // and m_StationIDs is not filled by the load.
    QVERIFY(data.LoadStations(QStringList { "5", " 1 ", "2" }));
    QCOMPARE(data.m_Stations.keys(), QStringList({ "1", "2", "5" }));
    QVERIFY(data.m_StationIDs.isEmpty());

    // The fetched record replaces the held one whole, flags and colours included.
    const SWStationData& colusa = data.m_Stations.value("1");
    QCOMPARE(colusa.Name, QStringLiteral("Sacramento River at Colusa"));
    QVERIFY(!colusa.Selected && !colusa.Displayed);
    QCOMPARE(QList<int>({ colusa.StationTypeID, colusa.StationGroupID, colusa.CountyID }), QList<int>({ 1, 1, 6 }));
    // Counts as the library holds them: the gauge photo, and on the Feather the rating table.
    QCOMPARE(QList<int>({ colusa.NumberOfPhotos, colusa.NumberOfDocuments }), QList<int>({ 1, 1 }));
    const SWStationData& feather = data.m_Stations.value("2");
    QCOMPARE(QList<int>({ feather.NumberOfPhotos, feather.NumberOfDocuments }), QList<int>({ 0, 1 }));

    // Every loaded record gets map coordinates equal to the Mercator projection of its latitude
    // and longitude, original coordinates equal to those, no spread, and all six colours from
    // colorByIndex of its id modulo 16.
    for (const SWStationData& s : qAsConst(data.m_Stations)) {
        QCOMPARE(QPointF(s.MapX, s.MapY), mercator(s.Latitude, s.Longitude));
        QCOMPARE(QPointF(s.OriginalMapX, s.OriginalMapY), QPointF(s.MapX, s.MapY));
        QVERIFY(!s.Spread);
        const QColor color = XUtility::colorByIndex(s.SWStationID % 16, QColor(Qt::blue));
        for (const QColor& c : { s.SFLineColor, s.SFSymbolColor, s.EFLineColor, s.EFSymbolColor, s.SWQLineColor,
                 s.SWQSymbolColor })
            QCOMPARE(c, color);
    }
    // Stations 1 and 2 use indexes 1 and 2, so their colours must differ.
    QVERIFY(data.m_Stations.value("1").SFLineColor != data.m_Stations.value("2").SFLineColor);
}

void TestSWStationData::failedLoadsChangeNothing_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QStringList>("ids");

    // The fault string is passed to the service as is. The third row injects no fault and asks for
    // ids the service does not hold.
    QTest::newRow("three failed tries") << "getStationsFromIDs fail 3" << QStringList({ "1", "2" });
    QTest::newRow("answers without a result") << "getStationsFromIDs omit 3" << QStringList({ "1", "2" });
    QTest::newRow("no such station") << "" << QStringList({ "9999", "-4" });
}

void TestSWStationData::failedLoadsChangeNothing()
{
    QFETCH(QString, fault);
    QFETCH(QStringList, ids);
    ZSWStationData data;
    data.m_Stations.insert(QStringLiteral("1"), station(1, 3, 3, true, true));
    if (!fault.isEmpty())
        QVERIFY(m_Service.service.injectFault(fault));
    // In every row the load reports failure and leaves the held station 1 unchanged, still with
    // type 3 and still selected.
    QVERIFY(!data.LoadStations(ids));
    QCOMPARE(data.m_Stations.keys(), QStringList({ "1" }));
    QCOMPARE(data.m_Stations.value("1").StationTypeID, 3);
    QVERIFY(data.m_Stations.value("1").Selected);
}

void TestSWStationData::flowNetwork_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<bool>("dubious");
    QTest::addColumn<QString>("sent");
    // Links are expected as pairs of station ids.
    QTest::addColumn<Links>("links");

    // The service must receive the trimmed ids joined by commas, then a space and 0 or 1 from the
    // dubious-data flag. An empty list sends " 0".
    QTest::newRow("both ends listed") << QStringList({ "1", " 2", "5 ", "6" }) << false << "1,2,5,6 0"
                                      << Links({ { 1, 5 }, { 2, 5 }, { 6, 2 } });
    QTest::newRow("creek and drain into the river") << QStringList({ "5", "4", "3" }) << true << "5,4,3 1"
                                                    << Links({ { 3, 5 }, { 4, 5 } });
    // Neither link of station 6 or 5 has both of its ends among these two ids, so nothing is kept.
    QTest::newRow("one end missing") << QStringList({ "6", "5" }) << false << "6,5 0" << Links();
    QTest::newRow("empty list") << QStringList() << false << " 0" << Links();
}

void TestSWStationData::flowNetwork()
{
    QFETCH(QStringList, ids);
    QFETCH(bool, dubious);
    QFETCH(QString, sent);
    ZSWStationData data;
    // A stale link is set first, so each row shows the fetch replaces the network rather than
    // adding to it. The empty list clears it too.
    data.m_FlowNetwork = { { 8, 9 } };
    data.m_FlowChartOptions.m_ShowDubiousData = dubious;
    data.FetchFlowNetwork(ids);
    QTEST(data.m_FlowNetwork, "links");
    // Exactly one GetFlowNetwork request must carry the expected text.
    QCOMPARE(m_Service.service.operationsReceiving(sent).count(QStringLiteral("GetFlowNetwork")), 1);
}

void TestSWStationData::failedFlowNetworkIsSilent()
{
    PromptRecorder prompts;
    ZSWStationData data;
    // A successful fetch comes first, so the empty network after each fault shows a failure clears
    // it.
    data.FetchFlowNetwork(QStringList { "1", "5" });
    QCOMPARE(data.m_FlowNetwork, Links({ { 1, 5 } }));
    // A request that fails and an answer missing its result both leave an empty network.
    for (const char* fault : { "GetFlowNetwork fail", "GetFlowNetwork omit" }) {
        QVERIFY(m_Service.service.injectFault(fault));
        data.FetchFlowNetwork(QStringList { "1", "5" });
        QVERIFY(data.m_FlowNetwork.isEmpty());
    }
    // Neither failure shows any prompt to the user.
    QVERIFY(prompts.messages.isEmpty());
}

void TestSWStationData::flowSeriesAreFetchedOnce()
{
    ZSWStationData data;
    // Station 1 is loaded first, so its series is fetched in the unit ids from its record, 16 for
    // both slots.
    QVERIFY(data.LoadStations(QStringList { "1" }));
    DBSWFlowData* flows = data.GetFlowData(QStringLiteral("1"));
    QVERIFY(flows);
    QCOMPARE(flows->m_Status, int(dataRetriever::StatusDone));
    QCOMPARE(flows->m_UnitIDs[0], 16);
    QCOMPARE(flows->m_UnitIDs[1], 16);
    int effluent = 0;
    // Records of FlowTypeID 2 are counted. More than 200 of them, but fewer than all the records,
    // shows that stream flow and effluent arrive in one series.
    for (const FlowRecord* record : qAsConst(flows->m_Records))
        effluent += record->FlowTypeID == 2 ? 1 : 0;
    QVERIFY(effluent > 200);
    QVERIFY(effluent < flows->m_Records.size());

    // The second call with " 01" returns the same object and sends nothing, since the
    // received-text count stays the same. The id is normalised before the cache lookup.
    const int received = m_Service.service.receivedTextCount();
    QCOMPARE(data.GetFlowData(QStringLiteral(" 01")), flows);
    QCOMPARE(m_Service.service.receivedTextCount(), received);

    // A station the collection does not hold is fetched in the units of stream flow and effluent.
    // (A failed fetch answers null and is not kept: tst_seriescaches.)
    DBSWFlowData* unknown = data.GetFlowData(QStringLiteral("4"));
    QVERIFY(unknown);
    QCOMPARE(unknown->m_UnitIDs[0], 16);
    QCOMPARE(unknown->m_UnitIDs[1], 19);
    QCOMPARE(data.m_FlowDataCache.value(QStringLiteral("4")), unknown);
}

void TestSWStationData::qualitySeriesPerStation()
{
    ZSWStationData data;
    // The arguments are station, analyte and reload. A QPointer turns null when the series it
    // watches is deleted.
    QPointer<DBSWQData> sodium = data.GetSWQData(QStringLiteral("1"), QStringLiteral("36"), false);
    QVERIFY(sodium);
    QVERIFY(!sodium->m_Records.isEmpty());
    QCOMPARE(sodium->m_Records.first()->AnalyteID, 36);
    // Without reload the held series answers, whatever analyte it holds.
    QCOMPARE(data.GetSWQData(QStringLiteral("1"), QStringLiteral("7"), false), sodium.data());

    // With reload the series is dropped first: a borrower's pointer turns null.
    QPointer<DBSWQData> calcium = data.GetSWQData(QStringLiteral("1"), QStringLiteral("7"), true);
    QVERIFY(!sodium);
    QCOMPARE(calcium->m_Records.first()->AnalyteID, 7);
    QCOMPARE(data.m_SWQDataCache.value(QStringLiteral("1")), calcium.data());

    // An empty analyte answers null after the drop; the other station keeps its series.
    QVERIFY(data.GetSWQData(QStringLiteral("2"), QStringLiteral("36"), true));
    // With reload the series is dropped before the empty analyte is seen, so station 1 leaves the
    // cache and the call answers null.
    QVERIFY(!data.GetSWQData(QStringLiteral("1"), QString(), true));
    QVERIFY(!calcium);
    QCOMPARE(data.m_SWQDataCache.keys(), QStringList({ "2" }));
    // An uncached station with an empty analyte also answers null without reload.
    QVERIFY(!data.GetSWQData(QStringLiteral("3"), QString(), false));
}

void TestSWStationData::bulkDownloads_data()
{
    QTest::addColumn<bool>("flow");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("message");
    // Only positive values are kept, so a reset of the bar to 0 is not recorded. A single selected
    // station gives no counting at all.
    QTest::addColumn<QList<int>>("values");     // of the bar while it counts

    QTest::newRow("flow, three stations") << true << QStringList({ "1", "2", "5" }) << "Downloading flow data..."
                                          << QList<int>({ 1, 2, 3 });
    QTest::newRow("flow, one station") << true << QStringList({ "2" }) << "Downloading flow data..." << QList<int>();
    QTest::newRow("quality, two stations") << false << QStringList({ "4", "1" }) << "Downloading data..."
                                           << QList<int>({ 1, 2 });
    QTest::newRow("quality, one station") << false << QStringList({ "5" }) << "Downloading data..." << QList<int>();
}

void TestSWStationData::bulkDownloads()
{
    QFETCH(bool, flow);
    QFETCH(QStringList, selected);
    QFETCH(QString, message);
    RecordingProgressBar bar;
    // The recording bar stands in for the application's progress bar for the length of the
    // download and is detached afterwards.
    m_Service.app->m_ProgressBar = &bar;
    ZSWStationData data;
    QVERIFY(data.LoadStations(QStringList { "1", "2", "4", "5" }));
    // Every station is displayed and only the row's ids are selected, so the caches must hold
    // exactly the selected stations.
    for (SWStationData& s : data.m_Stations) {
        s.Displayed = true;
        s.Selected = selected.contains(QString::number(s.SWStationID));
    }
    // A quality series held before the download is dropped by it.
    QPointer<DBSWQData> earlier = data.GetSWQData(QStringLiteral("2"), QStringLiteral("36"), false);

    // Whenever events run while the widget shows: is the bar hidden, is the application loading.
    QList<int> values;
    QList<bool> barHidden;
    bool loadingSeen = false;
    // The first bar's positive values are recorded in the order they are set.
    QObject::connect(bar.m_FirstBar, &QProgressBar::valueChanged, [&](int value) {
        if (value > 0)
            values.append(value);
    });
    // A zero-interval timer fires each time the event loop runs during the download. It samples
    // whether the first bar is hidden while the widget shows and whether the application's loading
    // flag is set.
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&]() {
        if (bar.isVisible())
            barHidden.append(bar.m_FirstBar->isHidden());
        loadingSeen = loadingSeen || m_Service.app->m_Loading;
    });
    ticks.start(0);
    if (flow)
        data.DownloadFlowData();
    else
        data.DownloadSWQData(QStringLiteral("6"));
    ticks.stop();
    m_Service.app->m_ProgressBar = nullptr;

    QCOMPARE(bar.message(), message);
    QTEST(values, "values");
    // A flow download steps the first bar once per recorded value, and a quality download never
    // steps it.
    QCOMPARE(bar.firstSteps, flow ? values.size() : 0);
    QVERIFY(!barHidden.isEmpty());
    // Every sample agrees: the first bar is hidden when fewer than two stations are selected and
    // shown otherwise.
    QCOMPARE(barHidden.count(selected.size() < 2), barHidden.size());
    // Fetching flows lets events run while the application is loading.
    if (flow)
        QVERIFY(loadingSeen);
    // Afterwards the loading flag is cleared, the widget has been hidden and the first bar is left
    // visible.
    QVERIFY(!m_Service.app->m_Loading);
    QVERIFY(bar.events.contains(QStringLiteral("widget hidden")));
    QVERIFY(!bar.m_FirstBar->isHidden());
    // The cache keys are sorted before comparison because the order of selected follows the row,
    // not the keys.
    QStringList cached = flow ? data.m_FlowDataCache.keys() : data.m_SWQDataCache.keys();
    cached.sort();
    selected.sort();
    QCOMPARE(cached, selected);
    // Station 2 is never selected in the quality rows, yet its earlier series is deleted, so the
    // quality download empties the whole cache. The flow download leaves it alone.
    QCOMPARE(earlier.isNull(), !flow);
}

QTEST_MAIN(TestSWStationData)
#include "tst_swstationdata.moc"
