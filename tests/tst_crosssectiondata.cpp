// The data a cross section reads of the wells on a baseline, through the
// local data service: the statements sent, ground elevations with their
// profile fallback, depths, lithology, perforated casings and log samples in
// the user's length unit, and the vertical range of the section.

#include "app/GAppData.h"
#include "app/UserData.h"
#include "support/BaselineTestCollection.h"
#include "support/SqliteFile.h"
#include "support/WellTestService.h"

#include <QTest>

#include <cmath>

namespace {

// Short name for the baseline's marker of a missing value; expected results compare against it
// with exact equality.
const double NoValue = CrossSectionBaseline::NoValue;

// Fixture wells 9201 to 9210 of the running copy (ids of their sites, reference points and intervals
// follow the well id). Depths and elevations in feet unless a well says otherwise.
const char* const kFixtureSql =
    "WITH RECURSIVE site(id) AS (SELECT 9201 UNION ALL SELECT id + 1 FROM site WHERE id < 9210)"
    " INSERT INTO WellSite (WellSiteID, Name, CoordinateSystemID, longitude, latitude, AccessModeID)"
    " SELECT id, 'section ' || id, 2, -121.9, 38.9, 1 FROM site;"
    "INSERT INTO Well (WellID, WellSiteID, WellName, WellDepth, LengthUnitID) VALUES"
    " (9201, 9201, 'two screens', 50, 85), (9202, 9202, 'no ground elevation', 60, 85),"
    " (9203, 9203, 'in metres', 10, 86), (9204, 9204, 'deep lithology', 10, 85),"
    " (9205, 9205, 'depth unknown', NULL, 85), (9206, 9206, 'thirty deep', 30, 85),"
    " (9207, 9207, 'high', NULL, 85), (9208, 9208, 'low', NULL, 85),"
    " (9209, 9209, 'open intervals', 10, 85), (9210, 9210, 'unit without factor', 40, 87);"
    "INSERT INTO WellReferencePoint (WellRefPointID, WellID, GSElevation, RPElevation, VerticalDatumID, IsCurrent)"
    " VALUES (92010, 9201, 555, 556, 2, 0), (92011, 9201, 100, 101, 2, 1), (92021, 9202, NULL, 81, 2, 1),"
    " (92031, 9203, 30, 31, 2, 1), (92041, 9204, 100, 101, 2, 1), (92051, 9205, 100, 101, 2, 1),"
    " (92061, 9206, 50, 51, 2, 1), (92071, 9207, 100.4, 101, 2, 1), (92081, 9208, 99.6, 101, 2, 1),"
    " (92091, 9209, 100, 101, 2, 1), (92101, 9210, 100, 101, 2, 1);"
    "INSERT INTO WellSiteLithology (WellSiteLithologyID, WellSiteID, LithologyID, DepthFrom, DepthTo)"
    " SELECT column1, column2, (SELECT LithologyID FROM Lithology WHERE Code = column3), column4, column5 FROM (VALUES"
    " (920102, 9201, 'SP-SM', 20, 45), (920101, 9201, 'CL', 0, 20), (920201, 9202, 'SW', 0, 60),"
    " (920301, 9203, 'GP', 2, 8), (920401, 9204, 'CL', 0, 80), (920901, 9209, 'CL', 0, NULL),"
    " (921001, 9210, 'CL', 0, 20));"
    "INSERT INTO WellCasing (WellCasingID, WellID, DepthTop, DepthBottom, IsPerforated) VALUES"
    " (920101, 9201, 0, 30, 0), (920102, 9201, 45, 50, 1), (920103, 9201, 30, 40, 1), (920104, 9201, 40, 45, 0),"
    " (920201, 9202, 40, 55, 1), (920301, 9203, 5, 9, 1), (920401, 9204, 32, 40, 1),"
    " (920901, 9209, NULL, 8, 1);"
    "INSERT INTO GeophysicalData (GeophysicalDataID, WellSiteID, GeophysicalLogTypeId, Depth, [Value]) VALUES"
    " (920103, 9201, 1, 20, 90), (920101, 9201, 1, 10, 80), (920102, 9201, 2, 10, 5), (920201, 9202, 1, 15, 70),"
    " (920301, 9203, 1, 3, 12.5);";

// Profile points as (distance from a well, elevation).
using OffsetProfile = QList<QPair<double, double>>;

// Pairs a fixture well id with the length unit id that section() registers it under, matching the
// LengthUnitID column of kFixtureSql.
struct FixtureWell
{
    int id;
    // Only the pair 85 and 86 has factors in the table set in initTestCase; well 9210's unit 87
    // has none, so its converted values come back as NoValue.
    int unit;
};

// Every collection built by section() holds all ten wells in this order, so the well at index i
// stands at latitude 38.9 + 0.01 i.
const QList<FixtureWell> kFixtureWells = { { 9201, 85 }, { 9202, 85 }, { 9203, 86 }, { 9204, 85 }, { 9205, 85 },
    { 9206, 85 }, { 9207, 85 }, { 9208, 85 }, { 9209, 85 }, { 9210, 87 } };

// A profile point per vertex, as the viewer keeps it, with these elevations
// (points beyond the last vertex at distance 0).
QList<ZPoint2D> profileAtVertices(const CrossSectionBaseline& b, const QList<double>& elevations)
{
    QList<ZPoint2D> profile;
    // QList::value gives 0.0 for an index past the last vertex distance, which is how extra
    // elevations land at distance 0.
    for (int i = 0; i < elevations.size(); ++i)
        profile.append(ZPoint2D(b.m_VertexDistances.value(i), elevations[i]));
    return profile;
}

} // namespace

// Runs CrossSectionBaseline::LoadData and its loaders against a WellTestService holding the
// fixture rows, then checks the statement texts the service received and what each list of the
// baseline holds.
class TestCrossSectionData : public QObject
{
    Q_OBJECT
private slots:
    // Runs once: starts the service, fills its lookup lists, inserts the fixture rows and sets the
    // unit conversion factors that every test shares.
    void initTestCase();
    // Runs before every test and every data row, undoing the fault and unit system that an earlier
    // test may have set.
    void init();

    void statementsSentOnceWhileCurrent();
    void noWellsNoQuery();
    void groundElevationsAndDepths_data();
    void groundElevationsAndDepths();
    void wellElevationsEnterTheProfile();
    void lithologyAndLogs();
    void perforations();
    void wellWithoutGroundElevation_data();
    void wellWithoutGroundElevation();
    void switchedOffLoaders();
    void range_data();
    void range();
    void failedQueryLeavesItsListEmpty_data();
    void failedQueryLeavesItsListEmpty();
    void demoData();

private:
    // A collection holding the fixture wells and a baseline through the
    // given ones, south to north 0.01 degree apart, with a free vertex
    // before them.
    CrossSectionBaseline* section(BaselineTestCollection& c, const QList<int>& wells) const;

    // A single service for the whole object; its received-text count keeps growing across tests,
    // so each test compares against a count taken just before its own call.
    WellTestService m_Service;
};

void TestCrossSectionData::initTestCase()
{
    QString error;
    // Every later test needs the running service, so a failed start stops the run here with the
    // service's error text.
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    m_Service.fillLookupLists();
    QVERIFY(SqliteFile::exec(m_Service.valley(), QString::fromLatin1(kFixtureSql)));
    // Factors are keyed by a (from, to) pair of unit ids; e.g. well 9203 at 30 in unit 86 shown in
    // unit system 1 gives 30 × 3.280839895 = 98.42519685.
    m_Service.app->m_DBUnitConversionTable.m_Factors = { { { 86, 85 }, 3.280839895 }, { { 85, 86 }, 0.3048 } };
}

void TestCrossSectionData::init()
{
    // Removes any fault that an earlier row injected, so each test starts with every statement
    // answered.
    QVERIFY(m_Service.service.injectFault(QStringLiteral("clear")));
    // Unit system 1 is the default here; rows that need another one set it after this.
    g_CurrentUser->m_UnitSystemID = 1;
}

CrossSectionBaseline* TestCrossSectionData::section(BaselineTestCollection& c, const QList<int>& wells) const
{
    // Vertex 0 stands 0.01 degree south of the first fixture well and on no well, so the chosen
    // wells' vertices start at index 1.
    QList<ZVertex2D> vertices = { BaselineTestCollection::vertexAt(38.89, -121.9) };
    // All ten wells are added whether or not they are on the baseline; only the listed ones add a
    // vertex, and they do so in fixture order, not in the order of the list.
    for (int i = 0; i < kFixtureWells.size(); ++i) {
        c.addWell(kFixtureWells[i].id, 38.9 + 0.01 * i, -121.9, kFixtureWells[i].unit);
        if (wells.contains(kFixtureWells[i].id))
            vertices.append(c.vertexOn(kFixtureWells[i].id));
    }
    return c.addBaseline(vertices);
}

void TestCrossSectionData::statementsSentOnceWhileCurrent()
{
    BaselineTestCollection c;
    CrossSectionBaseline* b = section(c, { 9201, 9202 });
    // The count is taken after section(), so building the baseline is not counted, only what
    // LoadData sends.
    const int before = m_Service.service.receivedTextCount();
    b->LoadData();
    // A completed load marks the data current, which is what the second LoadData below relies on
    // to send nothing.
    QVERIFY(!b->m_DataOutdated);

    // Whole texts, spacing included, as operationsReceiving matches the full statement: ground
    // elevation, depth, lithology, perforated casings and log samples of type 1.
    const QStringList expected = {
        "select wellid, GSElevation from WellReferencePoint where IsCurrent = 1 and WellID in (9201,9202)",
        "select wellid, welldepth from Well where WellID in (9201,9202)",
        "select w.wellid, ws.WellSiteID, wsl.WellSiteLithologyID,  wsl.LithologyID, wsl.DepthFrom, wsl.DepthTo, "
        "l.Code, l.Description from wellsitelithology as wsl, wellsite as ws, lithology as l, well as w where "
        "w.wellsiteid = ws.wellsiteid and ws.wellsiteid = wsl.wellsiteid and wsl.lithologyid = l.lithologyid and  "
        "w.wellid in ( 9201,9202) order by w.wellid, wsl.DepthFrom",
        "select w.wellid, w.DepthTop, w.DepthBottom, ws.wellsiteid from WellCasing as w, Wellsite as ws where "
        "w.wellid = ws.wellid and w.IsPerforated = 1 and w.wellid in ( 9201,9202) order by w.DepthTop",
        "select w.wellid, ws.WellSiteID, geo.GeophysicalLogTypeID, geo.Depth, geo.Value from GeophysicalData as "
        "geo, wellsite as ws, well as w where w.wellsiteid = ws.wellsiteid and ws.wellsiteid = geo.wellsiteid  and  "
        "geo.GeophysicalLogTypeID = 1 and  w.wellid in ( 9201,9202) order by w.wellid, geo.Depth",
    };
    // Each statement must arrive exactly once, and the total check below shows that nothing else
    // was sent.
    for (const QString& text : expected)
        QVERIFY2(m_Service.service.operationsReceiving(text).size() == 1, qPrintable(text));
    QCOMPARE(m_Service.service.receivedTextCount(), before + expected.size());

    // Shown again: nothing is asked while the data is current.
    b->LoadData();
    // The count is unchanged: LoadData asks nothing while m_DataOutdated is false.
    QCOMPARE(m_Service.service.receivedTextCount(), before + expected.size());
    // A geometry change makes it outdated: asked once more.
    c.data.updateBaselines();
    b->LoadData();
    // updateBaselines marked the data outdated, so all five statements go again: 5 + 5 = 10 over
    // the first count.
    QCOMPARE(m_Service.service.receivedTextCount(), before + 2 * expected.size());

    // The two loaders of their own ask every time, with the log type chosen.
    c.data.m_CrossSectionOptions.m_GeophysicalLogType = 2;
    // These two loaders are called directly and skip the currency check, adding exactly two
    // statements: 10 + 2.
    b->LoadPerforations();
    b->LoadGeophysicalData();
    QCOMPARE(m_Service.service.receivedTextCount(), before + 2 * expected.size() + 2);
    // The log statement now carries the chosen type 2 in place of 1; expected[4] is copied before
    // the replace, so the list stays unchanged.
    QCOMPARE(m_Service.service.operationsReceiving(QString(expected[4]).replace(" = 1 and", " = 2 and")).size(), 1);
    // Of the samples of 9201 and 9202 only 920102 has log type 2.
    QCOMPARE(b->m_Geophysics.size(), 1);
    // The log type id is compared as a double, the type the field holds it in.
    QCOMPARE(b->m_Geophysics[0].m_GeophysicalLogTypeID, 2.0);
}

void TestCrossSectionData::noWellsNoQuery()
{
    BaselineTestCollection c;
    CrossSectionBaseline* b = section(c, {});
    QVERIFY(b->m_WellIDs.isEmpty());
    // One known elevation and one NoValue point: the range rests on 100.4 alone.
    b->m_GroundProfile = { ZPoint2D(0.0, 100.4), ZPoint2D(5.0, NoValue) };
    const int before = m_Service.service.receivedTextCount();
    b->LoadData();

    // With no well ids on the baseline no statement is sent at all.
    QCOMPARE(m_Service.service.receivedTextCount(), before);
    QVERIFY(b->m_WellGSElevation.isEmpty());
    QVERIFY(b->m_WellDepth.isEmpty());
    QVERIFY(b->m_Lithology.isEmpty());
    QVERIFY(b->m_Perforations.isEmpty());
    QVERIFY(b->m_Geophysics.isEmpty());
    // The range of the profile alone: one elevation, no span to pad.
    QVERIFY(!b->nothingToDraw());
    // A single elevation has no span, so the padded bounds stay at 100.4.
    QCOMPARE(b->m_YMinPadded, 100.4);
    QCOMPARE(b->m_YMaxPadded, 100.4);
    // The axis bounds are the padded ones rounded outward to whole units: 100.4 gives 100 and 101.
    QCOMPARE(b->m_YMin, 100.0);
    QCOMPARE(b->m_YMax, 101.0);

    // Without vertices and profile: no length and nothing to draw.
    b->m_Vertices.clear();
    b->m_GroundProfile.clear();
    // Preset to a nonzero length so the check below shows UpdateGeometry resets it to 0 when there
    // are no vertices.
    b->m_XMax = 5.0;
    b->UpdateGeometry();
    b->LoadData();
    QCOMPARE(m_Service.service.receivedTextCount(), before);
    QCOMPARE(b->m_XMax, 0.0);
    // With no vertices, no profile and no wells, all four bounds are expected to be zero.
    QVERIFY(b->nothingToDraw());
    QCOMPARE((QList<double> { b->m_YMinPadded, b->m_YMaxPadded, b->m_YMin, b->m_YMax }),
        (QList<double> { 0.0, 0.0, 0.0, 0.0 }));
}

void TestCrossSectionData::groundElevationsAndDepths_data()
{
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<int>("well");
    QTest::addColumn<double>("elevation");
    QTest::addColumn<double>("depth");

    // 9201 also has a non-current point at 555; only the one with IsCurrent = 1 gives 100.
    QTest::newRow("feet shown in feet; only the current point") << 1 << 9201 << 100.0 << 50.0;
    // Unit system 2 converts with 0.3048: 100 × 0.3048 = 30.48 and 50 × 0.3048 = 15.24.
    QTest::newRow("feet shown in metres") << 2 << 9201 << 30.48 << 15.24;
    // The well named 'in metres' shown in unit system 1: 30 × 3.280839895 and 10 × 3.280839895.
    QTest::newRow("metres shown in feet") << 1 << 9203 << 98.42519685 << 32.80839895;
    QTest::newRow("metres shown in metres") << 2 << 9203 << 30.0 << 10.0;
    // 9202's current reference point has a NULL GSElevation; the depth of 60 still arrives.
    QTest::newRow("empty elevation") << 1 << 9202 << NoValue << 60.0;
    // 9205 has a NULL WellDepth; its ground elevation of 100 still arrives.
    QTest::newRow("empty depth") << 1 << 9205 << 100.0 << NoValue;
    // No factor for the pair: no converted value rather than a wrong one.
    QTest::newRow("unit the table cannot convert") << 1 << 9210 << NoValue << NoValue;
}

void TestCrossSectionData::groundElevationsAndDepths()
{
    QFETCH(int, unitSystem);
    QFETCH(int, well);
    QFETCH(double, elevation);
    QFETCH(double, depth);

    // Set before section() and LoadData, so both the distances and the loaded values use this unit
    // system.
    g_CurrentUser->m_UnitSystemID = unitSystem;
    BaselineTestCollection c;
    CrossSectionBaseline* b = section(c, { well });
    b->LoadData();
    // Each map keeps a key for the well even when its value is NoValue.
    QCOMPARE(b->m_WellGSElevation.keys(), QList<int> { well });
    QCOMPARE(b->m_WellDepth.keys(), QList<int> { well });
    // The tolerance absorbs the floating-point error of the conversion factors; on failure the
    // message prints the value received to 8 decimals.
    QVERIFY2(std::fabs(b->m_WellGSElevation.value(well) - elevation) < 1e-6,
        qPrintable(QString::number(b->m_WellGSElevation.value(well), 'f', 8)));
    QVERIFY2(std::fabs(b->m_WellDepth.value(well) - depth) < 1e-6,
        qPrintable(QString::number(b->m_WellDepth.value(well), 'f', 8)));
}

void TestCrossSectionData::wellElevationsEnterTheProfile()
{
    BaselineTestCollection c;
    CrossSectionBaseline* b = section(c, { 9201, 9202, 9206 });
    // The profile as the elevation service sampled it at the vertices, one
    // point short of the last vertex.
    b->m_GroundProfile = profileAtVertices(*b, { 61.0, 97.0, 66.0 });
    // Moves point 1 half a unit off vertex 1; the x check below shows that LoadData puts it back
    // at the distance of well 9201.
    b->m_GroundProfile[1].x += 0.5;
    b->LoadData();

    // Vertex 1 stands on 9201 (elevation 100), vertex 2 on 9202 (unknown),
    // vertex 3 on 9206, beyond the profile's end.
    QCOMPARE(b->m_GroundProfile.size(), 3);
    // Vertex 0 is free, so its sampled 61 is left alone.
    QCOMPARE(b->m_GroundProfile[0].y, 61.0);
    QCOMPARE(b->m_GroundProfile[1].x, b->m_WellDistance.value(9201));
    // The sampled 97 is replaced by 9201's own ground elevation.
    QCOMPARE(b->m_GroundProfile[1].y, 100.0);
    // 9202 has no elevation of its own, so the sampled 66 on this point stays.
    QCOMPARE(b->m_GroundProfile[2].y, 66.0);
}

void TestCrossSectionData::lithologyAndLogs()
{
    BaselineTestCollection c;
    CrossSectionBaseline* b = section(c, { 9201, 9203 });
    b->LoadData();

    // Grouped by well, each in ascending depth; depths of the metres well in feet.
    const double toFeet = 3.280839895;
    // Columns: well id, site id, lithology row id, code, description, depth from, depth to and
    // ground elevation. The fixture inserts 920102 before 920101, but rows follow DepthFrom within
    // each well.
    const QList<QStringList> expected = {
        { "9201", "9201", "920101", "CL", "Lean clay", "0", "20", "100" },
        { "9201", "9201", "920102", "SP-SM", "Poorly graded sand with silt", "20", "45", "100" },
        { "9203", "9203", "920301", "GP", "Poorly graded gravel", QString::number(2 * toFeet),
            QString::number(8 * toFeet), QString::number(30 * toFeet) },
    };
    // 9201 has two lithology rows and 9203 has one; no row belongs to any other well.
    QCOMPARE(b->m_Lithology.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const ZLithology& l = b->m_Lithology[i];
        QCOMPARE((QStringList { l.m_WellID, QString::number(l.m_WellSiteID), QString::number(l.m_WellSiteLithologyID),
                     l.m_Code, l.m_Description, QString::number(l.m_DepthFrom), QString::number(l.m_DepthTo),
                     QString::number(l.m_GSElevation) }),
            expected[i]);
        // The lithology id is looked up by its code when the fixture is inserted, so only a
        // positive id is checked here.
        QVERIFY(l.m_LithologyID > 0);
        // Each record sits at its well's distance along the baseline.
        QCOMPARE(l.m_Distance, b->m_WellDistance.value(l.m_WellID.toInt()));
    }

    // Samples of log type 1 only; values as stored, depths converted.
    QCOMPARE(b->m_Geophysics.size(), 3);
    // Samples are ordered by well and then depth, so 9203's single sample comes last.
    const ZGeophysics& metres = b->m_Geophysics[2];
    // 920101 at depth 10 comes first although the fixture inserts it after 920103.
    QCOMPARE(b->m_Geophysics[0].m_Depth, 10.0);
    QCOMPARE(b->m_Geophysics[0].m_Value, 80.0);
    QCOMPARE(b->m_Geophysics[1].m_Depth, 20.0);
    QCOMPARE(b->m_Geophysics[1].m_WellSiteID, 9201);
    QCOMPARE(b->m_Geophysics[1].m_GSElevation, 100.0);
    // 9201's sample 920102 has log type 2 and is not read while the chosen type is 1.
    QCOMPARE(b->m_Geophysics[1].m_GeophysicalLogTypeID, 1.0);
    QCOMPARE(metres.m_WellSiteID, 9203);
    // Depth 3 in unit 86 is converted: 3 × 3.280839895.
    QVERIFY(std::fabs(metres.m_Depth - 3 * toFeet) < 1e-9);
    // The log value itself is not converted.
    QCOMPARE(metres.m_Value, 12.5);
    QCOMPARE(metres.m_Distance, b->m_WellDistance.value(9203));
}

void TestCrossSectionData::perforations()
{
    BaselineTestCollection c;
    CrossSectionBaseline* b = section(c, { 9201, 9204 });
    b->LoadData();

    // The perforated casings in order of their tops over all wells; blank pipe left out.
    QList<QList<double>> intervals;
    // Each record is flattened to numbers so that the whole list can be compared in one go.
    for (const ZPerforation& p : qAsConst(b->m_Perforations))
        intervals.append({ double(p.m_WellID), double(p.m_WellSiteID), p.m_DepthTop, p.m_DepthBottom, p.m_GSElevation });
    // Ordered by DepthTop over all wells: 9201 30–40, then 9204 32–40, then 9201 45–50. 9201's
    // 0–30 and 40–45 have IsPerforated = 0.
    QCOMPARE(intervals, (QList<QList<double>> { { 9201, 9201, 30, 40, 100 }, { 9204, 9204, 32, 40, 100 },
                            { 9201, 9201, 45, 50, 100 } }));
    // Each perforation carries the distance of its own well.
    QCOMPARE(b->m_Perforations[0].m_Distance, b->m_WellDistance.value(9201));
    QCOMPARE(b->m_Perforations[1].m_Distance, b->m_WellDistance.value(9204));
}

void TestCrossSectionData::wellWithoutGroundElevation_data()
{
    // Well 9202 has no elevation of its own: its records take one from the
    // profile near its distance d, within 0.1 (first point) for lithology and
    // logs, within 1.0 (last point) for screens; otherwise they are dropped.
    QTest::addColumn<OffsetProfile>("profile");     // (x - d, elevation)
    // The expected elevation of 9202's lithology and log records, or NoValue when they are
    // dropped.
    QTest::addColumn<double>("lithology");
    // The expected elevation of 9202's single perforation, or NoValue when it is dropped.
    QTest::addColumn<double>("screen");

    using P = OffsetProfile;
    // 0.05 lies within both 0.1 and 1.0, so both kinds of record take 71.
    QTest::newRow("point within 0.1") << P { { -5, 60 }, { 0.05, 71 }, { 5, 65 } } << 71.0 << 71.0;
    // 0.2 is beyond 0.1 but within 1.0, so only the screen keeps an elevation.
    QTest::newRow("point 0.2 away") << P { { -5, 60 }, { 0.2, 71 }, { 5, 65 } } << NoValue << 71.0;
    // The first point within 0.1 is 0.05 (71); the last within 1.0 is 0.6 (72). The point at -0.5
    // is beyond 0.1 and not the last within 1.0, so neither takes it.
    QTest::newRow("first and last match differ") << P { { -0.5, 70 }, { 0.05, 71 }, { 0.6, 72 } } << 71.0 << 72.0;
    // The only point is at the well's distance but has no elevation, so every record is dropped.
    QTest::newRow("nearest point has no elevation") << P { { 0.0, NoValue } } << NoValue << NoValue;
    QTest::newRow("no profile") << P {} << NoValue << NoValue;
}

void TestCrossSectionData::wellWithoutGroundElevation()
{
    QFETCH(OffsetProfile, profile);
    QFETCH(double, lithology);
    QFETCH(double, screen);

    BaselineTestCollection c;
    CrossSectionBaseline* b = section(c, { 9202 });
    // The profile is built relative to the well's distance, so the offsets in the rows hold
    // wherever the well lies.
    const double d = b->m_WellDistance.value(9202);
    for (const auto& point : profile)
        b->m_GroundProfile.append(ZPoint2D(d + point.first, point.second));
    b->LoadData();

    // The fallback elevation goes only into the records; the well's own entry stays NoValue.
    QCOMPARE(b->m_WellGSElevation.value(9202), NoValue);
    // 9202 has one lithology row (SW), one type-1 sample and one perforated casing (40–55), so
    // each list holds 1 when kept and 0 when dropped.
    QCOMPARE(b->m_Lithology.size(), lithology == NoValue ? 0 : 1);
    // Log samples follow the same 0.1 rule as lithology.
    QCOMPARE(b->m_Geophysics.size(), lithology == NoValue ? 0 : 1);
    QCOMPARE(b->m_Perforations.size(), screen == NoValue ? 0 : 1);
    if (lithology != NoValue) {
        QCOMPARE(b->m_Lithology[0].m_GSElevation, lithology);
        QCOMPARE(b->m_Lithology[0].m_Distance, d);
        QCOMPARE(b->m_Geophysics[0].m_GSElevation, lithology);
    }
    if (screen != NoValue)
        QCOMPARE(b->m_Perforations[0].m_GSElevation, screen);
}

void TestCrossSectionData::switchedOffLoaders()
{
    BaselineTestCollection c;
    CrossSectionBaseline* b = section(c, { 9201 });
    // A reference into the collection's options, so the changes below reach the baseline through
    // its owner.
    CrossSectionOption& options = c.data.m_CrossSectionOptions;
    options.m_ShowWellScreen = false;
    options.m_ShowGeophysicalLog = false;
    options.m_ShowLithologyLog = false;
    const int before = m_Service.service.receivedTextCount();
    b->LoadData();

    // Three statements; lithology is read even when it is not drawn.
    QCOMPARE(m_Service.service.receivedTextCount(), before + 3);
    // 9201's two lithology rows are read even with the lithology log switched off.
    QCOMPARE(b->m_Lithology.size(), 2);
    QVERIFY(b->m_Perforations.isEmpty());
    QVERIFY(b->m_Geophysics.isEmpty());

    // Without an owner the two loaders ask nothing either.
    b->m_Owner = nullptr;
    // Switched back on so that only the missing owner can stop the two loaders.
    options.m_ShowWellScreen = options.m_ShowGeophysicalLog = true;
    // A stale entry shows that LoadPerforations empties the list even when it asks nothing.
    b->m_Perforations.append(ZPerforation());
    b->LoadPerforations();
    b->LoadGeophysicalData();
    QCOMPARE(m_Service.service.receivedTextCount(), before + 3);
    QVERIFY(b->m_Perforations.isEmpty());
    // Puts the owner back to the collection's data, as section() set it.
    b->m_Owner = &c.data;
}

void TestCrossSectionData::range_data()
{
    QTest::addColumn<QList<int>>("wells");
    QTest::addColumn<QList<double>>("profile");   // elevations at the vertices
    QTest::addColumn<bool>("lithology");
    QTest::addColumn<bool>("screens");
    // Padding adds 2.5% of the span at each end. E.g. in the first row, 9205 at 100 and 9206 at 50
    // − 30 = 20 give a span of 80 and a pad of 2, so 18 and 102; those are whole already.
    QTest::addColumn<QList<double>>("expected");  // padded low, padded high, axis bottom, axis top

    using W = QList<int>;
    using D = QList<double>;
    // 9205 stands at 100 without a depth, 9206 at 50 and 30 deep.
    QTest::newRow("100 and 50 with a well 30 deep") << W { 9205, 9206 } << D {} << true << true
                                                     << D { 18, 102, 18, 102 };
    // A span of 0.8 pads by 0.02, giving 99.58 and 100.42, rounded outward to 99 and 101.
    QTest::newRow("100.4 and 99.6") << W { 9207, 9208 } << D {} << true << true
                                    << D { 99.58, 100.42, 99, 101 };
    // 9204 at 100, 10 deep, with lithology down to 80 and a screen from 30 to 40.
    QTest::newRow("lithology and screens widen") << W { 9204 } << D {} << true << true << D { 18, 102, 18, 102 };
    // The screen bottom at 40 gives 100 − 40 = 60; span 40, pad 1, so 59 and 101.
    QTest::newRow("lithology off: only the screen") << W { 9204 } << D {} << false << true
                                                    << D { 59, 101, 59, 101 };
    // Lithology down to 80 gives 20, deeper than the screen, so the range is the same as with both
    // on.
    QTest::newRow("screens off: only the lithology") << W { 9204 } << D {} << true << false
                                                     << D { 18, 102, 18, 102 };
    // Only the well's depth counts: 100 − 10 = 90, span 10, pad 0.25.
    QTest::newRow("both off: the well") << W { 9204 } << D {} << false << false
                                        << D { 89.75, 100.25, 89, 101 };
    // Intervals with an open end stretch nothing: 9209 at 100, 10 deep.
    QTest::newRow("interval ends without a depth") << W { 9209 } << D {} << true << true
                                                   << D { 89.75, 100.25, 89, 101 };
    // The NoValue point is skipped and 120 becomes the top; bottom 50 − 30 = 20, span 100, pad
    // 2.5, so 17.5 and 122.5, with an axis of 17 and 123.
    QTest::newRow("profile points count, unknown ones not") << W { 9206 } << D { NoValue, 50, 120 } << true << true
                                                            << D { 17.5, 122.5, 17, 123 };
}

void TestCrossSectionData::range()
{
    QFETCH(QList<int>, wells);
    QFETCH(QList<double>, profile);
    QFETCH(bool, lithology);
    QFETCH(bool, screens);
    QFETCH(QList<double>, expected);

    BaselineTestCollection c;
    CrossSectionBaseline* b = section(c, wells);
    // The options are set before LoadData because the range is computed while loading.
    c.data.m_CrossSectionOptions.m_ShowLithologyLog = lithology;
    c.data.m_CrossSectionOptions.m_ShowWellScreen = screens;
    b->m_GroundProfile = profileAtVertices(*b, profile);
    b->LoadData();

    QVERIFY(!b->nothingToDraw());
    const QList<double> range = { b->m_YMinPadded, b->m_YMaxPadded, b->m_YMin, b->m_YMax };
    // Compared within 1e-9 because the padded bounds are computed in floating point; on failure
    // the value is printed to 6 decimals.
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(std::fabs(range[i] - expected[i]) < 1e-9, qPrintable(QString::number(range[i], 'f', 6)));
    QCOMPARE(b->m_XMin, 0.0);
    // The horizontal range runs from 0 to the distance of the last vertex.
    QCOMPARE(b->m_XMax, b->m_VertexDistances.last());
}

void TestCrossSectionData::failedQueryLeavesItsListEmpty_data()
{
    QTest::addColumn<QString>("fault");
    // Expected sizes in order: ground elevations, depths, lithology rows, perforations, log
    // samples.
    QTest::addColumn<QList<int>>("sizes");  // elevations, depths, lithology, perforations, samples

    // Each call is tried three times; the two short statements go scrambled (ground elevations
    // first), the three long ones in clear (lithology first).
    QTest::newRow("nothing fails") << "clear" << QList<int> { 2, 2, 3, 3, 3 };
    // Three failures use up every try of the ground elevation call. Depths still arrive, but with
    // no elevation and no profile every lithology, screen and log record is dropped.
    QTest::newRow("ground elevations fail: no record has an elevation")
        << "getContent fail 3" << QList<int> { 0, 2, 0, 0, 0 };
    // Only the lithology call fails; perforations and samples keep their own well elevations.
    QTest::newRow("lithology fails") << "getContentClearCode fail 3" << QList<int> { 2, 2, 0, 3, 3 };
    // Five statements tried three times each need 15 failures; 30 leaves none answered.
    QTest::newRow("every query fails") << "* fail 30" << QList<int> { 0, 0, 0, 0, 0 };
}

void TestCrossSectionData::failedQueryLeavesItsListEmpty()
{
    QFETCH(QString, fault);
    QFETCH(QList<int>, sizes);

    BaselineTestCollection c;
    CrossSectionBaseline* b = section(c, { 9201, 9203 });
    QVERIFY(m_Service.service.injectFault(fault));
    b->LoadData();

    QCOMPARE((QList<int> { b->m_WellGSElevation.size(), b->m_WellDepth.size(), b->m_Lithology.size(),
                 b->m_Perforations.size(), b->m_Geophysics.size() }),
        sizes);
    // LoadData marks the data current even when statements failed.
    QVERIFY(!b->m_DataOutdated);
    // With no profile, having no ground elevation is what leaves nothing to draw in these rows.
    QCOMPARE(b->nothingToDraw(), sizes[0] == 0);
    if (b->nothingToDraw())
        QCOMPARE((QList<double> { b->m_YMinPadded, b->m_YMaxPadded, b->m_YMin, b->m_YMax }), (QList<double> { 0.0, 0.0, 0.0, 0.0 }));
}

void TestCrossSectionData::demoData()
{
    // The demo wells answer every statement: well 43 is kept in metres,
    // well 47's current reference point has no ground elevation.
    const QString valley = m_Service.valley();
    // Well 43 is stored in unit 86, so its depth is converted on loading.
    QCOMPARE(SqliteFile::rows(valley, "SELECT LengthUnitID FROM Well WHERE WellID = 43"), QStringList { "86" });
    // The query returns one tab-separated row: top of the shallowest casing, bottom of the
    // deepest, and the count of perforated casings.
    const QStringList casing = SqliteFile::rows(valley,
        "SELECT min(DepthTop), max(DepthBottom), sum(IsPerforated) FROM WellCasing WHERE WellID = 43");
    const QStringList wellDepth = SqliteFile::rows(valley, "SELECT WellDepth FROM Well WHERE WellID = 43");

    ZStationData data;
    // Loads the three demo wells through the service into a station collection of their own, not
    // the BaselineTestCollection used elsewhere.
    QVERIFY(data.LoadStationData({ "43", "47", "48" }));
    for (WellData& well : data.m_Wells)
        well.Displayed = true;
    // A baseline owned by this data object, with one vertex per loaded well.
    auto* b = new CrossSectionBaseline;
    b->m_Owner = &data;
    data.m_Baselines.append(b);
    for (const WellData& well : qAsConst(data.m_Wells))
        b->m_Vertices.append(ZVertex2D(well.WellID, well.MapX, well.MapY));
    // Computes the distances and catches the wells on the vertices, which fills m_WellIDs before
    // LoadData.
    b->UpdateGeometry();
    QCOMPARE(b->m_WellIDs.size(), 3);
    b->LoadData();

    QCOMPARE(b->m_WellGSElevation.value(47), NoValue);
    QVERIFY(b->m_WellGSElevation.value(43) > 0.0);
    // The stored depth times the factor from 86 to 85 should match within 1e-6.
    QVERIFY(std::fabs(b->m_WellDepth.value(43) - wellDepth.value(0).toDouble() * 3.280839895) < 1e-6);
    const QStringList casingParts = casing.value(0).split('\t');
    // The casings of well 43 are expected to run from 0 down to its stored well depth.
    QCOMPARE(casingParts.value(0).toDouble(), 0.0);
    QCOMPARE(casingParts.value(1).toDouble(), wellDepth.value(0).toDouble());
    // Counts the perforations of well 43 only, since the list holds those of all three wells.
    int screens43 = 0;
    for (const ZPerforation& p : qAsConst(b->m_Perforations))
        screens43 += p.m_WellID == 43 ? 1 : 0;
    // Every perforated casing of well 43 should appear once in the list.
    QCOMPARE(screens43, casingParts.value(2).toInt());
    QVERIFY(!b->m_Geophysics.isEmpty());
    QVERIFY(!b->nothingToDraw());
    QVERIFY(b->m_YMin < b->m_YMax);
}

QTEST_MAIN(TestCrossSectionData)
#include "tst_crosssectiondata.moc"
