// The well collection's data object: its defaults from the lookup lists, labels, legend classes,
// counts, access conditions and the accessible wells per user, the exclusion of inaccessible wells,
// the fetch of wells by id and the per-well series caches, through the real SOAP path.
#include "support/PromptRecorder.h"
#include "support/RecordingProgressBar.h"
#include "support/SqliteFile.h"
#include "support/WellTestService.h"

#include "app/GAppData.h"
#include "app/PreferencesData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "charts/XMeessageDialog.h"
#include "layers/wells/ZStationData.h"
#include "service/DBGWLElevationData.h"
#include "service/DBGWQData.h"

#include <QTest>

#include <memory>

namespace {

// The site id is the well id plus 1000, so well 42 has site 1042, as the well-site-id label
// expects.
WellData well(int id, int status = 1, bool displayed = true, bool selected = false)
{
    WellData record;
    record.WellID = id;
    record.WellSiteID = id + 1000;
    record.WellStatusID = status;
    record.Displayed = displayed;
    record.Selected = selected;
    return record;
}

} // namespace

// Runs against one WellTestService whose valley database gains ten fixture wells, 9001 to 9010,
// each covering one branch of the access condition.
class TestWellData : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void newCollectionFromLookupLists();
    void metricUserGetsMetricTitles();
    void labelText_data();
    void labelText();
    void legendClassStyle_data();
    void legendClassStyle();
    void countsAndClasses();
    void idsAreCanonical();
    void chartUnitLabels_data();
    void chartUnitLabels();
    void qualityAccessCondition_data();
    void qualityAccessCondition();
    void accessibleWellsPerFixtureUser_data();
    void accessibleWellsPerFixtureUser();
    void removeInaccessibleWells_data();
    void removeInaccessibleWells();
    void unknownAccessRemovesNothing();
    void loadMergesRecordsAndAliases();
    void failedLoadChangesNothing();
    void seriesAreCachedPerWell();
    void downloadsOfSelectedWells_data();
    void downloadsOfSelectedWells();

private:
    WellTestService m_Service;
};

void TestWellData::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    m_Service.fillLookupLists();

    // Ten fixture wells, one per branch of the access condition (ids 9001 to 9010).
    QVERIFY(SqliteFile::exec(m_Service.valley(), QStringLiteral(
        "INSERT INTO DataTracking (DataTrackingID, AddedBy, DataManager, DataProcessor) VALUES ('FX-A', 501, 0, 0),"
        " ('FX-B', 0, 501, 0), ('FX-N', 0, 0, 0);"
        "INSERT INTO wellaccesscontrolpro VALUES (502, 9003);"
        "INSERT INTO wellaccesscontrol VALUES (503, 9);"
        "INSERT INTO WellSite (WellSiteID, Name, CoordinateSystemID, longitude, latitude, ManagementZoneID,"
        " OwnerOrganizationId, AccessModeID, DataTrackingID) VALUES"
        " (9001, 'open', 2, -121.5, 38.5, 1, 10, 1, 'FX-N'),"
        " (9002, 'mode 2 added by 501', 2, -121.5, 38.5, 1, 10, 2, 'FX-A'),"
        " (9003, 'mode 2 granted to 502', 2, -121.5, 38.5, 1, 10, 2, 'FX-N'),"
        " (9004, 'mode 2 in zone 9', 2, -121.5, 38.5, 9, 10, 2, 'FX-N'),"
        " (9005, 'mode 2 of organisation 77', 2, -121.5, 38.5, 1, 77, 2, 'FX-N'),"
        " (9006, 'mode 2 closed', 2, -121.5, 38.5, 1, 10, 2, 'FX-N'),"
        " (9007, 'mode 3 managed by 501', 2, -121.5, 38.5, 1, 10, 3, 'FX-B'),"
        " (9008, 'mode 3 in zone 9', 2, -121.5, 38.5, 9, 10, 3, 'FX-N'),"
        " (9009, 'mode 3 of organisation 77', 2, -121.5, 38.5, 1, 77, 3, 'FX-N'),"
        " (9010, 'mode 3 closed', 2, -121.5, 38.5, 1, 10, 3, 'FX-N');"
        "INSERT INTO Well (WellID, WellSiteID, WellName, LengthUnitID) SELECT WellSiteID, WellSiteID, Name, 85"
        " FROM WellSite WHERE WellSiteID BETWEEN 9001 AND 9010;")));
}

// Resets faults, unit system and roles, and restores the default exclusion notice, so that a
// replacement installed by removeInaccessibleWells does not reach later slots.
void TestWellData::init()
{
    QVERIFY(m_Service.service.injectFault(QStringLiteral("clear")));
    g_CurrentUser->m_UnitSystemID = 1;
    g_CurrentUser->m_RoleIDs = { 33, 34 };
    ZStationData::setExclusionNotice(ZStationData::ExclusionNotice());
}

void TestWellData::newCollectionFromLookupLists()
{
    // Each symbol-size preference ends up in one chart: 4 in efficiency, 1 in level, 3 in quality
    // and 5 in production.
    g_Preferences.WESymbolSizeID = 4;
    g_Preferences.GWLSymbolSizeID = 1;
    g_Preferences.GWQSymbolSizeID = 3;
    g_Preferences.TimeSeriesSymbolSizeID = 5;
    // The status classes are keyed by name, so the repeated "Active" still yields a single entry.
    m_Service.app->m_DBWellStatusList.m_Names.append(QStringLiteral("Active"));    // a repeated name
    ZStationData data;
    m_Service.fillLookupLists();

    QCOMPARE(data.m_StatusClasses, (QMap<QString, int> { { "Active", 1 }, { "Inactive", 1 }, { "Destroyed", 1 } }));
    QCOMPARE(data.m_SiteUseClasses.keys(), QStringList({ "Domestic", "Irrigation", "Municipal", "Other" }));
    QCOMPARE(data.m_AccessModeClasses.values(), QList<int>({ 1, 1, 1 }));
    QCOMPARE(data.m_FrequencyClasses.size(), 3);
    QCOMPARE(data.m_SiteTypeClasses.size(), 2);
    QCOMPARE(QStringList({ data.m_ObjectType, data.m_Name, data.m_Kind, data.m_SubKind }),
        QStringList({ "Well", "Well Collection", "Well", "" }));
    QCOMPARE(data.m_Opacity, 95.0);
    QVERIFY(data.m_Pickable);
    QCOMPARE(data.m_SymbolRadius, 7.0f);
    QCOMPARE(data.m_LabelField, 1);
    QCOMPARE(data.m_LabelDisplay, 0);
    QCOMPARE(data.m_LabelSize, 1);
    QCOMPARE(data.m_DrawLevel, 500);
    QCOMPARE(data.m_ChartSplitterSizes, QList<int>({ 480, 140 }));

    const chartOptions& efficiency = data.m_EfficiencyChartOptions;
    QCOMPARE(QStringList({ efficiency.m_Title, efficiency.m_TitleX, efficiency.m_TitleY }),
        QStringList({ "Well Efficiency", "Date", "Overall Well Efficiency [%]" }));
    QCOMPARE(efficiency.m_Y1, 100.0);
    QCOMPARE(efficiency.m_StepY, 10.0);
    QCOMPARE(efficiency.m_SymbolSize, 4);
    QCOMPARE(data.m_LevelChartOptions.m_TitleY, QStringLiteral("Groundwater Level Elevation [ft]"));
    QCOMPARE(data.m_LevelChartOptions.m_SymbolSize, 1);
    QCOMPARE(data.m_QualityChartOptions.m_Title, QStringLiteral("GW Quality/Subsurface Parameter"));
    QCOMPARE(data.m_QualityChartOptions.m_TitleYRight1, QStringLiteral("Groundwater Level Elevation [ft]"));
    QCOMPARE(data.m_QualityChartOptions.m_SymbolSize, 3);
    QCOMPARE(data.m_ProductionChartOptions.m_TitleY, QStringLiteral("Production Rate [acre-ft/day]"));
    QCOMPARE(data.m_ProductionChartOptions.m_SymbolSize, 5);
    // None of the four charts starts with an auxiliary curve.
    for (const chartOptions* options : { &data.m_EfficiencyChartOptions, &data.m_LevelChartOptions,
             &data.m_QualityChartOptions, &data.m_ProductionChartOptions })
        QCOMPARE(options->m_AuxCurve, 0);
}

void TestWellData::metricUserGetsMetricTitles()
{
    // Unit system 2 switches the level, production and cross-section titles to metres.
    g_CurrentUser->m_UnitSystemID = 2;
    ZStationData data;
    QCOMPARE(data.m_LevelChartOptions.m_TitleY, QStringLiteral("Groundwater Level Elevation [m]"));
    QCOMPARE(data.m_ProductionChartOptions.m_TitleY, QStringLiteral("Production Rate [m^3/day]"));
    QCOMPARE(data.m_ProductionChartOptions.m_TitleYRight1, QStringLiteral("Groundwater Level Elevation [m]"));
    QCOMPARE(data.m_CrossSectionOptions.m_YTitle, QStringLiteral("Elevation [m]"));
}

void TestWellData::labelText_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<double>("depth");
    QTest::addColumn<double>("surface");
    QTest::addColumn<QString>("label");

    QTest::newRow("none") << 0 << 120.0 << 50.0 << "";
    QTest::newRow("well id") << 1 << 120.0 << 50.0 << "42";
    // Runs of white space collapse to single spaces and the ends are trimmed, so "  SV 042 \t
    // north " becomes "SV 042 north".
    QTest::newRow("name, white space simplified") << 2 << 120.0 << 50.0 << "SV 042 north";
    // The alias is stored as " X40294 " and is expected trimmed.
    QTest::newRow("alias") << 3 << 120.0 << 50.0 << "X40294";
    QTest::newRow("owner") << 4 << 120.0 << 50.0 << "Valley Water";
    QTest::newRow("depth") << 5 << 1234.56789 << 50.0 << "1234.57";
    // A depth of 0 is treated as missing and shows "n/a".
    QTest::newRow("depth 0") << 5 << 0.0 << 50.0 << "n/a";
    QTest::newRow("well site id") << 6 << 120.0 << 50.0 << "1042";
    QTest::newRow("ground surface") << 7 << 120.0 << 50.25 << "50.25";
    // -999999 as the ground surface shows "n/a".
    QTest::newRow("ground surface missing") << 7 << 120.0 << -999999.0 << "n/a";
    // The record's bottom-of-aquifer value is left as built, which shows "n/a".
    QTest::newRow("bottom of aquifer missing") << 8 << 120.0 << 50.0 << "n/a";
    // A field beyond the known ones gives an empty label.
    QTest::newRow("out of range") << 9 << 120.0 << 50.0 << "";
}

void TestWellData::labelText()
{
    QFETCH(int, field);
    QFETCH(double, depth);
    QFETCH(double, surface);
    ZStationData data;
    data.m_LabelField = field;
    data.m_AliasList.m_IDToName.insert(QStringLiteral("42"), QStringLiteral(" X40294 "));
    WellData record = well(42);
    record.WellName = QStringLiteral("  SV 042 \t north ");
    record.Owner = QStringLiteral("Valley Water");
    record.WellDepth = depth;
    record.GSElevation = surface;
    QTEST(data.labelText(record), "label");
    data.m_Wells.insert(QStringLiteral("42"), record);
    // Looking the well up by id gives the same label. An id the collection does not hold gives the
    // id itself.
    QTEST(data.labelTextById(QStringLiteral("42")), "label");
    QCOMPARE(data.labelTextById(QStringLiteral("77")), QStringLiteral("77"));
}

void TestWellData::legendClassStyle_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("symbol");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("colour");

    // Categories 0 to 4 are status, frequency, site use, site type and access mode, as the row
    // names show. In every row the colour is the same grey value on all three channels.
    QTest::newRow("status 2") << 0 << 2 << 32 << "Inactive" << 255.0;
    // A code beyond the symbol range gets a fixed symbol and an empty name.
    QTest::newRow("status beyond the symbols") << 0 << 8 << 31 << "" << 255.0;
    QTest::newRow("frequency 3") << 1 << 3 << 8 << "Daily" << 255.0;
    QTest::newRow("frequency beyond the symbols") << 1 << 12 << 15 << "" << 255.0;
    QTest::newRow("site use 4") << 2 << 4 << 54 << "Other" << 255.0;
    // An unknown site use falls back to code 1's symbol and name. Site type does the same.
    QTest::newRow("unknown site use takes code 1") << 2 << 9 << 51 << "Irrigation" << 255.0;
    QTest::newRow("site type 2") << 3 << 2 << 72 << "Nested Well" << 255.0;
    QTest::newRow("unknown site type takes code 1") << 3 << 11 << 71 << "Single Well" << 255.0;
    QTest::newRow("access mode 3") << 4 << 3 << 0 << "Private" << 255.0;
    QTest::newRow("unknown access mode") << 4 << 7 << 0 << "Undetermined" << 255.0;
    // An unknown category leaves the name as it was and sets the symbol and the colour to 0.
    QTest::newRow("damaged category keeps the name") << 6 << 1 << 0 << "unchanged" << 0.0;
}

void TestWellData::legendClassStyle()
{
    QFETCH(int, category);
    QFETCH(int, code);
    ZStationData data;
    data.m_LegendCategory = category;
    // The -1 starting values show which outputs are written: no row expects -1 for the symbol or
    // any channel.
    double red = -1.0, green = -1.0, blue = -1.0;
    int symbol = -1;
    QString name = QStringLiteral("unchanged");
    data.legendClassStyle(code, red, green, blue, symbol, name);
    QTEST(symbol, "symbol");
    QTEST(name, "name");
    QTEST(red, "colour");
    QCOMPARE(green, red);
    QCOMPARE(blue, red);
}

void TestWellData::countsAndClasses()
{
    ZStationData data;
    data.m_Wells.insert("1", well(1, 1, true, true));
    data.m_Wells.insert("2", well(2, 1, false, true));     // selected but hidden
    data.m_Wells.insert("3", well(3, 2, true, false));
    data.m_Wells.insert("4", well(4, 1, true, false));
    data.m_Wells.insert("5", well(5, 1, true, false));     // not listed in m_WellIDs
    data.m_WellIDs = QStringList { "1", "2", "3", "4" };

    // Of the two selected wells, only the displayed one counts. The displayed count of 4 includes
    // well 5, which m_WellIDs does not list.
    QCOMPARE(data.SelectedSiteCount(), 1);
    QCOMPARE(data.DisplayedSiteCount(), 4);
    QCOMPARE(data.SiteCountByFilter(1), 1);     // 4 only: 1 and 2 are selected, 5 is not listed
    // Only well 3 has status 2.
    QCOMPARE(data.SiteCountByFilter(2), 1);
    QVERIFY(data.hasWellsInClass(2));
    QVERIFY(!data.hasWellsInClass(3));
    // isWellInClass takes the well id first, then the class. An id the collection lacks is in no
    // class.
    QVERIFY(data.isWellInClass(3, 2));
    QVERIFY(!data.isWellInClass(3, 1));
    QVERIFY(!data.isWellInClass(99, 1));

    // Category 5 matches no well class, so both the class checks and the filter count give
    // nothing.
    data.m_LegendCategory = 5;
    QVERIFY(!data.hasWellsInClass(1));
    QVERIFY(!data.isWellInClass(1, 1));
    QCOMPARE(data.SiteCountByFilter(1), 0);

    // attributeName takes a code and a category and returns an empty string for an unknown code or
    // category. attributeCode returns 0 for an unknown name.
    QCOMPARE(ZStationData::attributeName(3, 1), QStringLiteral("Daily"));
    QCOMPARE(ZStationData::attributeName(9, 1), QString());
    QCOMPARE(ZStationData::attributeName(1, 5), QString());
    QCOMPARE(ZStationData::attributeCode(QStringLiteral("Private"), 4), 3);
    QCOMPARE(ZStationData::attributeCode(QStringLiteral("Nowhere"), 4), 0);
}

void TestWellData::idsAreCanonical()
{
    ZStationData data;
    WellData record = well(7);
    record.LengthUnitID = 86;
    record.VolumeUnitID = 120;
    data.m_Wells.insert("7", record);
    // "007" and " 7 " both reach the record held under "7".
    data.SetSiteSelected(QStringLiteral("007"), true);
    QVERIFY(data.IsSiteSelected(QStringLiteral(" 7 ")));
    QVERIFY(data.IsSiteSelected(QStringLiteral("007")));
    QCOMPARE(data.lengthUnitOf(QStringLiteral("007")), 86);
    QCOMPARE(data.productionUnitOf(QStringLiteral("007")), 120);
    QCOMPARE(data.labelTextById(QStringLiteral("007")), QStringLiteral("7"));
    data.SetSiteSelected(QStringLiteral("8"), true);    // not held: ignored
    QCOMPARE(data.m_Wells.size(), 1);
    QVERIFY(!data.IsSiteSelected(QStringLiteral("8")));
    // An id the collection does not hold gets length unit 85, production unit 103 and a factor of
    // 1.
    QCOMPARE(data.lengthUnitOf(QStringLiteral("8")), 85);
    QCOMPARE(data.productionUnitOf(QStringLiteral("8")), 103);
    QVERIFY(data.lengthConversionFactor(QStringLiteral("8")) == 1.0);
}

void TestWellData::chartUnitLabels_data()
{
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("yTitle");
    QTest::addColumn<QString>("expectedTitle");
    QTest::addColumn<QString>("expectedY");

    // The unit in brackets is matched regardless of case and rewritten for the target system.
    QTest::newRow("to metric") << 2 << "Level [FT]" << "Rate [acre-ft/day]" << "Level [m]" << "Rate [m^3/day]";
    QTest::newRow("to feet") << 1 << "Level [M]" << "Rate [m^3/day]" << "Level [ft]" << "Rate [acre-ft/day]";
    // Any system other than 2 is rewritten to feet units.
    QTest::newRow("other system counts as feet") << 3 << "Level [m]" << "Depth [m]" << "Level [ft]" << "Depth [ft]";
}

void TestWellData::chartUnitLabels()
{
    QFETCH(int, unitSystem);
    chartOptions options;
    QFETCH(QString, title);
    QFETCH(QString, yTitle);
    options.m_Title = title;
    options.m_TitleYRight2 = title;
    options.m_TitleY = yTitle;
    // Both the title and the second right-hand title get the rewrite.
    ZStationData::setChartUnitLabels(&options, unitSystem);
    QTEST(options.m_Title, "expectedTitle");
    QTEST(options.m_TitleYRight2, "expectedTitle");
    QTEST(options.m_TitleY, "expectedY");
}

void TestWellData::qualityAccessCondition_data()
{
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<QString>("condition");

    // Every mode-2 and mode-3 clause opens with the trackings that user 7 added, manages or
    // processes.
    const QString tracking = " s.datatrackingid in (select distinct datatrackingid from DataTracking where AddedBy = 7 "
                             "or DataManager = 7 or DataProcessor = 7)";
    // Mode 2 also opens data from organisation 40, from trackings of that organisation's users
    // with DataTypeID 1, and from projects of user 7.
    const QString mode2 = " (  w.GWQAccessModeID = 2  and ( " + tracking
        + " or  sr.SourceOrganizationID = 40  or  s.datatrackingid in (select distinct dt.datatrackingid from "
          "DataTracking as dt, [user] as u where u.OrganizationID = 40 and (dt.AddedBy = u.UserID or "
          "dt.DataManager=u.userID or dt.DataProcessor = u.userID) and dt.DataTypeID = 1)  or  s.datatrackingid in "
          "(select distinct pdt.datatrackingid from ProjectDataTracking as pdt, ProjectUser as puser where "
          "pdt.ProjectID = puser.ProjectID and puser.UserID = 7) )) ";
    // Mode 3 opens only the user's own trackings and organisation 40, without the
    // organisation-user or project clauses.
    const QString mode3 = " (  w.GWQAccessModeID = 3  and ( " + tracking + " or  sr.SourceOrganizationID = 40  )) ";
    // Roles 103 and 104 together open all three modes without conditions.
    QTest::newRow("all rights") << QList<int>({ 103, 104 })
                                << " (  w.GWQAccessModeID = 1  or  w.GWQAccessModeID = 2  or  w.GWQAccessModeID = 3  ) ";
    QTest::newRow("no rights") << QList<int>() << " (  w.GWQAccessModeID = 1  or " + mode2 + " or " + mode3 + " ) ";
    // Role 104 alone opens mode 3 outright, while mode 2 keeps its conditions.
    QTest::newRow("mode 3 right only") << QList<int>({ 104, 33 })
                                       << " (  w.GWQAccessModeID = 1  or " + mode2 + " or  w.GWQAccessModeID = 3  ) ";
}

void TestWellData::qualityAccessCondition()
{
    QFETCH(QList<int>, rights);
    g_CurrentUser->m_UserID = 7;
    g_CurrentUser->m_OrganizationID = 40;
    g_CurrentUser->m_RoleIDs = rights;
    // The condition depends only on g_CurrentUser and is compared character for character, spaces
    // included.
    QTEST(ZStationData::qualityAccessCondition(), "condition");
}

void TestWellData::accessibleWellsPerFixtureUser_data()
{
    QTest::addColumn<int>("user");
    QTest::addColumn<int>("organization");
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<QList<int>>("visible");

    // User 501 added the tracking of 9002 and manages that of 9007. Mode-1 well 9001 is open to
    // everyone.
    QTest::newRow("own data tracking") << 501 << 10 << QList<int>() << QList<int>({ 9001, 9002, 9007 });
    // User 502 is granted 9003 through wellaccesscontrolpro.
    QTest::newRow("granted well") << 502 << 10 << QList<int>() << QList<int>({ 9001, 9003 });
    QTest::newRow("zones and organisation need their right") << 503 << 77 << QList<int>() << QList<int>({ 9001 });
    // Role 31 opens zone 9 (9004, which user 503 holds in wellaccesscontrol) and organisation 77
    // (9005) for mode 2. Role 32 adds the mode-3 wells 9008 and 9009.
    QTest::newRow("zone right for mode 2") << 503 << 77 << QList<int>({ 31 }) << QList<int>({ 9001, 9004, 9005 });
    QTest::newRow("zone rights for both modes")
        << 503 << 77 << QList<int>({ 31, 32 }) << QList<int>({ 9001, 9004, 9005, 9008, 9009 });
    // Role 33 opens every mode-2 well, and role 34 adds every mode-3 well.
    QTest::newRow("all of mode 2") << 504 << 10 << QList<int>({ 33 })
                                   << QList<int>({ 9001, 9002, 9003, 9004, 9005, 9006 });
    QTest::newRow("everything") << 504 << 10 << QList<int>({ 33, 34 })
                                << QList<int>({ 9001, 9002, 9003, 9004, 9005, 9006, 9007, 9008, 9009, 9010 });
}

void TestWellData::accessibleWellsPerFixtureUser()
{
    QFETCH(int, user);
    QFETCH(int, organization);
    QFETCH(QList<int>, rights);
    g_CurrentUser->m_UserID = user;
    g_CurrentUser->m_OrganizationID = organization;
    g_CurrentUser->m_RoleIDs = rights;
    // getAccessibleWellIDs runs its SQL through the given callback, here the real getContent over
    // the service. The returned list is deleted through unique_ptr.
    std::unique_ptr<QList<int>> ids(ZStationData::getAccessibleWellIDs(
        [](const QString& sql, int nValues, bool allowClearCode, bool* ok) {
            return XUtility::getContent(sql, nValues, allowClearCode, ok);
        }));
    QVERIFY(ids);
    QList<int> fixture;
    // Only the fixture ids are compared, because the demo wells in the database are not part of
    // the rows.
    for (int id : *ids) {
        if (id > 9000)
            fixture.append(id);
    }
    std::sort(fixture.begin(), fixture.end());
    QTEST(fixture, "visible");
    QVERIFY(ids->contains(1));    // a public demo well
}

void TestWellData::removeInaccessibleWells_data()
{
    QTest::addColumn<QList<bool>>("ticks");
    QTest::addColumn<int>("messages");

    // The notice's return value is whether "do not show again" was ticked. Once it is ticked, no
    // further notice appears for the three excluded wells 7, 8 and 9.
    QTest::newRow("ticked at once") << QList<bool>({ true }) << 1;
    QTest::newRow("ticked at the second") << QList<bool>({ false, true }) << 2;
    QTest::newRow("never ticked") << QList<bool>({ false, false, false }) << 3;
}

void TestWellData::removeInaccessibleWells()
{
    QFETCH(QList<bool>, ticks);
    QStringList shown;
    // value() returns false past the end of ticks, so after the list runs out the box counts as
    // not ticked.
    ZStationData::setExclusionNotice([&shown, ticks](const QString& text) {
        shown.append(text);
        return ticks.value(shown.size() - 1);
    });
    // The previous list is deleted before a new one is set, since the application data holds it by
    // pointer.
    delete m_Service.app->m_AccessibleWellIDs;
    m_Service.app->m_AccessibleWellIDs = new QList<int>({ 1, 3, 5 });
    ZStationData data;
    for (int id : { 1, 7, 3, 8, 5, 9 })
        data.m_Wells.insert(QString::number(id), well(id));
    data.m_WellIDs = QStringList { "1", "7", "3", "8", "5", "9" };

    // Returns the number removed and keeps the remaining ids in their original order.
    QCOMPARE(data.removeInaccessibleWells(true), 3);
    QCOMPARE(data.m_WellIDs, QStringList({ "1", "3", "5" }));
    QCOMPARE(data.m_Wells.keys(), QStringList({ "1", "3", "5" }));
    QTEST(int(shown.size()), "messages");
    QCOMPARE(shown.first(), QStringLiteral("You may not access the well (ID = 7).\nThis well will be excluded."));
}

void TestWellData::unknownAccessRemovesNothing()
{
    delete m_Service.app->m_AccessibleWellIDs;
    // A null list means access is unknown, so nothing is removed and no notice is shown.
    m_Service.app->m_AccessibleWellIDs = nullptr;
    ZStationData data;
    data.m_Wells.insert("7", well(7));
    data.m_WellIDs = QStringList { "7" };
    QCOMPARE(data.removeInaccessibleWells(true), 0);
    QCOMPARE(data.m_WellIDs, QStringList({ "7" }));

    // The real message dialog: its text and check box, ticked by the "user".
    m_Service.app->m_AccessibleWellIDs = new QList<int>();
    QString text;
    QString box;
    // The single shot runs once the real notice dialog's modal loop is active. An empty list makes
    // well 7 inaccessible, so the default notice, restored by init, appears.
    QTimer::singleShot(0, [&text, &box]() {
        auto* dialog = qobject_cast<XMeessageDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        text = dialog->message->text();
        box = dialog->cbDoNotShowAgain->text();
        dialog->cbDoNotShowAgain->setChecked(true);
        dialog->accept();
    });
    QCOMPARE(data.removeInaccessibleWells(true), 1);
    QCOMPARE(text, QStringLiteral("You may not access the well (ID = 7).\nThis well will be excluded."));
    QCOMPARE(box, QStringLiteral("Do not show this message again."));
}

void TestWellData::loadMergesRecordsAndAliases()
{
    ZStationData data;
    data.m_FilterOptions.m_AliasSourceID = 12;
    WellData held = well(2);
    held.WellName = QStringLiteral("old");
    held.PiperComment = QStringLiteral("old");
    data.m_Wells.insert("2", held);
    data.m_Wells.insert("40", well(40));
    data.m_WellIDs = QStringList { "40" };

    // Fetched records replace the held ones whole. Held wells that are not fetched, such as 40,
    // remain, and id 999999 adds nothing.
    QVERIFY(data.LoadStationData(QStringList { "1", "2", "5", "999999" }));
    QCOMPARE(data.m_Wells.keys(), QStringList({ "1", "2", "40", "5" }));
    QCOMPARE(data.m_Wells.value("2").WellName, QStringLiteral("SV-002"));
    QCOMPARE(data.m_Wells.value("2").PiperComment, QString());     // the fetched record replaces all
    // Loading leaves m_WellIDs untouched.
    QCOMPARE(data.m_WellIDs, QStringList({ "40" }));
    // The alias list's query is built from the alias source, 12.
    QCOMPARE(data.m_AliasList.m_SQL,
        QStringLiteral("select wellid, alias from wellAlias where wellaliassourceid = 12 order by wellid"));
    QCOMPARE(data.m_AliasList.m_IDToName.value("1"), QStringLiteral("X40007"));
}

void TestWellData::failedLoadChangesNothing()
{
    // With the fetch failing, the load returns false and the held wells stay as they were.
    QVERIFY(m_Service.service.injectFault(QStringLiteral("GetWellsFromIDsGZip fail 100")));
    ZStationData data;
    data.m_Wells.insert("2", well(2));
    QVERIFY(!data.LoadStationData(QStringList { "1", "2" }));
    QCOMPARE(data.m_Wells.keys(), QStringList({ "2" }));
    QVERIFY(m_Service.service.injectFault(QStringLiteral("clear")));
    // An id that returns no well also makes the load return false.
    QVERIFY(!data.LoadStationData(QStringList { "999998" }));     // nothing returned
}

void TestWellData::seriesAreCachedPerWell()
{
    ZStationData data;
    data.m_Wells.insert("2", well(2));
    // The cast gives QCOMPARE two operands of the same type. A blank id yields no series.
    QCOMPARE(data.getGWLevelData(QStringLiteral("  "), false), static_cast<DBGWLElevationData*>(nullptr));
    DBGWLElevationData* level = data.getGWLevelData(QStringLiteral("2"), false);
    QVERIFY(level);
    QCOMPARE(level->m_Status, int(dataRetriever::StatusDone));
    // "002" reaches the object cached under "2".
    QCOMPARE(data.getGWLevelData(QStringLiteral("002"), false), level);
    // Reloading replaces the cache entry rather than adding one.
    DBGWLElevationData* reloaded = data.getGWLevelData(QStringLiteral("2"), true);
    QVERIFY(reloaded);
    QCOMPARE(data.m_LevelCache.size(), 1);
    QCOMPARE(data.m_LevelCache.value("2"), reloaded);

    // An empty parameter yields no quality series.
    QCOMPARE(data.getGWQualityData(QStringLiteral("2"), QString(), false), static_cast<DBGWQData*>(nullptr));
    // With reload true, each call returns a new object and leaves m_QualityCache empty. The
    // unique_ptrs delete both objects.
    std::unique_ptr<DBGWQData> first(data.getGWQualityData(QStringLiteral("2"), QStringLiteral("10"), true));
    std::unique_ptr<DBGWQData> second(data.getGWQualityData(QStringLiteral("2"), QStringLiteral("10"), true));
    QVERIFY(first && second);
    QVERIFY(first != second);
    QVERIFY(data.m_QualityCache.isEmpty());
    DBGWQData* kept = data.getGWQualityData(QStringLiteral("2"), QStringLiteral("10"), false);
    // A second parameter for the same well returns the object that the earlier call kept, so the
    // cached entry is per well.
    QCOMPARE(data.getGWQualityData(QStringLiteral("2"), QStringLiteral("11"), false), kept);

    data.getWellPerforations(QStringLiteral("2"));
    QVERIFY(data.m_Perforations.contains("2"));
    // Loading perforations for several ids sets up m_PerforationRetriever.
    QVERIFY(data.loadWellPerforations(QStringList { "1", "2" }));
    QVERIFY(data.m_PerforationRetriever);
}

void TestWellData::downloadsOfSelectedWells_data()
{
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QStringList>("events");

    // In the two-well row, well 1 is still unselected. With a single selected well, the first bar
    // is hidden before the widget.
    QTest::newRow("two wells") << QStringList({ "2", "5" }) << QStringList({ "widget hidden", "second bar hidden" });
    QTest::newRow("one well hides the first bar")
        << QStringList({ "5" }) << QStringList({ "first bar hidden", "widget hidden", "second bar hidden" });
}

void TestWellData::downloadsOfSelectedWells()
{
    QFETCH(QStringList, selected);
    QWidget window;
    RecordingProgressBar bar(&window);
    // The bar lives on the stack, so the pointer is cleared at the end to keep later slots from
    // using it.
    m_Service.app->m_ProgressBar = &bar;
    ZStationData data;
    for (int id : { 1, 2, 5 })
        data.m_Wells.insert(QString::number(id), well(id, 1, true, selected.contains(QString::number(id))));

    data.downloadGWLevelData();
    QStringList cached = data.m_LevelCache.keys();
    std::sort(cached.begin(), cached.end());
    // Only the selected wells' levels reach the cache.
    QCOMPARE(cached, selected);
    QCOMPARE(bar.message(), QStringLiteral("Downloading groundwater level data..."));
    QTEST(bar.events, "events");
    // The loading flag is reset once the download ends.
    QVERIFY(!m_Service.app->m_Loading);

    data.getGWQualityData(QStringLiteral("1"), QStringLiteral("10"), false);
    data.downloadGWQualityData(QStringLiteral("10"));
    // This includes the series fetched for well 1 just before.
    QVERIFY(data.m_QualityCache.isEmpty());     // the series went to the local cache store only
    QCOMPARE(bar.message(), QStringLiteral("Downloading data..."));
    data.downloadWellEfficiencyData();
    // The efficiency cache gains one entry for each selected well.
    QCOMPARE(data.m_EfficiencyCache.size(), selected.size());
    m_Service.app->m_ProgressBar = nullptr;
}

QTEST_MAIN(TestWellData)
#include "tst_welldata.moc"
