// The well collection's attribute table (headers per unit system, widths, number formats, only
// displayed wells in key order) and its cross-section baselines (the default baseline through one
// well, lookup by id and by vertex, the extent).
#include "support/PromptRecorder.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "framework/AttributeTableModel.h"
#include "layers/wells/CrossSectionBaseline.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"

#include <QTest>

#include <memory>

namespace {

// Builds a displayed record at the given map point with fixed attributes. MinPerforatedDepth is
// left as NoValue, so its table cell comes out empty.
WellData well(int id, double x, double y, bool displayed = true)
{
    WellData record;
    record.WellID = id;
    record.MapX = x;
    record.MapY = y;
    record.Displayed = displayed;
    record.WellName = QStringLiteral("Well %1").arg(id);
    record.Owner = QStringLiteral("Owner");
    record.Longitude = -121.1234567;
    record.Latitude = 38.5;
    record.FrequencyID = 2;
    record.GSElevation = 50.0;
    // 52.125 is a value that shows rounded to "52.13" at two decimals.
    record.RPElevation = 52.125;
    record.WellDepth = 100.0;
    record.MinPerforatedDepth = ZStationData::NoValue;
    record.MaxPerforatedDepth = 90.0;
    return record;
}

// Spreads the vertices evenly over x from x0 to x0 + 10, with y equal to the vertex's index. With
// 5 vertices and x0 0 the x values are 0, 2.5, 5, 7.5 and 10. qMax keeps a single vertex from
// dividing by zero and places it at x0.
CrossSectionBaseline* baseline(int vertices, bool shown, double x0 = 0.0)
{
    auto* line = new CrossSectionBaseline;
    line->m_Visible = shown;
    for (int i = 0; i < vertices; ++i)
        line->m_Vertices.append(ZVertex2D(0, x0 + i * 10.0 / qMax(1, vertices - 1), i));
    return line;
}

} // namespace

// Uses no service. The lookup lists and conversion factors that the model reads are placed into a
// GAppData built once for the run.
class TestWellAttributes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void headersAndFormats_data();
    void headersAndFormats();
    void onlyDisplayedWellsInKeyOrder();
    void noDisplayedWellNoBaseline();
    void baselineThroughOneWell();
    void baselineAnchor_data();
    void baselineAnchor();
    void baselineAtVertex_data();
    void baselineAtVertex();
    void baselineExtent();

private:
    // Owns the application data for the whole run and frees it when the run ends.
    std::unique_ptr<GAppData> m_App;
};

void TestWellAttributes::initTestCase()
{
    m_App = std::make_unique<GAppData>();
    m_App->m_ApplicationName = QStringLiteral("Quorvel Explorer");
    // The collection's alias source is 12, so "Local ID" becomes the second header.
    m_App->m_DBWellAliasSourceList_.m_IDToName.insert(QStringLiteral("12"), QStringLiteral("Local ID"));
    // The record's FrequencyID of 2 shows as "Semi-Annual".
    m_App->m_DBMeasurementFrequencyList.m_IDToName.insert(QStringLiteral("2"), QStringLiteral("Semi-Annual"));
    // Both directions between units 85 and 86 are held. In the rows, 50 × 3.2808399 gives 164.04
    // and 50 × 0.3048 gives 15.24.
    m_App->m_DBUnitConversionTable.m_Factors.insert(qMakePair(86, 85), 3.2808399);
    m_App->m_DBUnitConversionTable.m_Factors.insert(qMakePair(85, 86), 0.3048);
}

void TestWellAttributes::init()
{
    // Unit system 1 is restored before each slot.
    g_CurrentUser->m_UnitSystemID = 1;
}

void TestWellAttributes::headersAndFormats_data()
{
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<int>("lengthUnit");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QStringList>("lengths");

    // Without conversion the lengths show at two decimals, and the NoValue minimum shows as an
    // empty cell.
    QTest::newRow("feet in feet") << 1 << 85 << "[ft]" << QStringList({ "50.00", "52.13", "100.00", "", "90.00" });
    // 100 × 3.2808399 = 328.08 and 90 × 3.2808399 = 295.28. The header unit follows the user's
    // unit system, not the well's unit.
    QTest::newRow("metres shown in feet")
        << 1 << 86 << "[ft]" << QStringList({ "164.04", "171.01", "328.08", "", "295.28" });
    QTest::newRow("feet shown in metres")
        << 2 << 85 << "[m]" << QStringList({ "15.24", "15.89", "30.48", "", "27.43" });
    // Unit system 3 keeps the lengths as stored and labels them [ft].
    QTest::newRow("other unit system, no conversion")
        << 3 << 86 << "[ft]" << QStringList({ "50.00", "52.13", "100.00", "", "90.00" });
    // The conversion table has no factor from unit 105: the lengths stay empty, never negated.
    QTest::newRow("a unit pair the table lacks") << 2 << 105 << "[m]" << QStringList({ "", "", "", "", "" });
}

void TestWellAttributes::headersAndFormats()
{
    QFETCH(int, unitSystem);
    QFETCH(int, lengthUnit);
    QFETCH(QString, unit);
    g_CurrentUser->m_UnitSystemID = unitSystem;
    ZStationData data;
    data.m_FilterOptions.m_AliasSourceID = 12;
    data.m_AliasList.m_IDToName.insert(QStringLiteral("5"), QStringLiteral("X40035"));
    WellData record = well(5, 0.0, 0.0);
    record.LengthUnitID = lengthUnit;
    data.m_Wells.insert(QStringLiteral("5"), record);
    AttributeTableModel model(&data);

    // Only the five length headers carry the unit suffix.
    QCOMPARE(model.m_HeaderTexts, QStringList({ "Well ID", "Local ID", "Well Name", "Longitude", "Latitude",
                                      "WL Measurement\nFrequency", "Owner", "Ground Surface\nElevation " + unit,
                                      "Reference Point\nElevation " + unit, "Well\nDepth " + unit,
                                      "Min Perforated\nDepth " + unit, "Max Perforated\nDepth " + unit }));
    QCOMPARE(model.m_ColumnWidths, QList<int>({ 70, 70, 150, 70, 70, 120, 70, 100, 100, 70, 100, 100 }));
    QCOMPARE(model.m_ColumnKinds, QList<int>({ 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5 }));
    QCOMPARE(model.m_HeaderToolTips.size(), 12);
    QCOMPARE(model.m_HeaderToolTips.first(), QStringLiteral("Click header to sort\nDrag header to move column"));
    // The numeric columns are listed with column 4 before column 3.
    QCOMPARE(model.m_NumericColumns, QList<int>({ 4, 3, 7, 8, 9, 10, 11 }));
    QCOMPARE(QList<int>({ model.m_IdColumn, model.m_LongitudeColumn, model.m_LatitudeColumn }), QList<int>({ 0, 3, 4 }));

    // One row is 13 cells: a leading cell, 0 here, then the twelve columns, so column i sits in
    // cell i + 1.
    QCOMPARE(model.m_Cells.size(), 13);
    QCOMPARE(model.m_Cells.at(0).toInt(), 0);
    QCOMPARE(model.m_Cells.at(1).toInt(), 5);
    QCOMPARE(model.m_Cells.at(2).toString(), QStringLiteral("X40035"));
    QCOMPARE(model.m_Cells.at(4).toString(), QStringLiteral("-121.123457"));
    QCOMPARE(model.m_Cells.at(5).toString(), QStringLiteral("38.500000"));
    QCOMPARE(model.m_Cells.at(6).toString(), QStringLiteral("Semi-Annual"));
    QStringList lengths;
    // Cells 8 to 12 hold columns 7 to 11, the five lengths.
    for (int column = 8; column <= 12; ++column)
        lengths.append(model.m_Cells.at(column).toString());
    QTEST(lengths, "lengths");
}

void TestWellAttributes::onlyDisplayedWellsInKeyOrder()
{
    ZStationData data;
    for (int id : { 3, 20, 100 })
        data.m_Wells.insert(QString::number(id), well(id, 0.0, 0.0, id != 20));
    data.m_Wells.insert(QStringLiteral("4"), well(4, 0.0, 0.0));
    AttributeTableModel model(&data);
    QStringList ids;
    for (int row = 0; row < model.m_Cells.size() / 13; ++row)
        ids.append(model.m_Cells.at(row * 13 + 1).toString());
    // Rows follow the string order of the keys: "100" sorts before "3" and "4", and the hidden
    // well 20 is left out.
    QCOMPARE(ids, QStringList({ "100", "3", "4" }));
}

void TestWellAttributes::noDisplayedWellNoBaseline()
{
    PromptRecorder prompts;
    ZStationData data;
    data.m_Wells.insert(QStringLiteral("1"), well(1, 5.0, 5.0, false));
    // Only a hidden well is held, so no baseline is made and one prompt, titled with the
    // application name, explains why.
    QVERIFY(!data.createCrossSectionBaseline());
    QVERIFY(data.m_Baselines.isEmpty());
    QCOMPARE(prompts.texts(), QStringList({ "At least one well is required for a cross section." }));
    QCOMPARE(prompts.messages.first().title, QStringLiteral("Quorvel Explorer"));
}

void TestWellAttributes::baselineThroughOneWell()
{
    // Without a map view the view extent is 0 on every side: both ends lie at
    // x 0, away from the well (ends lying on it would stand on it too).
    ZStationData data;
    // Well 1 is the only displayed well, so it must be the anchor. The hidden well 2 is never
    // used.
    data.m_Wells.insert(QStringLiteral("1"), well(1, 500.0, 0.0));
    data.m_Wells.insert(QStringLiteral("2"), well(2, 30.0, 40.0, false));
    QVERIFY(data.createCrossSectionBaseline());
    QCOMPARE(data.m_Baselines.size(), 1);
    const CrossSectionBaseline* line = data.m_Baselines.first();
    QCOMPARE(line->m_Owner, &data);
    QCOMPARE(line->m_Name, QStringLiteral("Cross Section"));
    // Three vertices: an end, the well, and another end. Only the middle one carries a well id.
    QCOMPARE(line->m_Vertices.size(), 3);
    QCOMPARE(line->m_Vertices.at(1).m_WellID, 1);
    QCOMPARE(line->m_Vertices.at(0).m_WellID, 0);
    QCOMPARE(line->m_Vertices.at(0).m_X, 0.0);
    QCOMPARE(line->m_Vertices.at(2).m_X, 0.0);
    QCOMPARE(line->m_WellIDs, QList<int>({ 1 }));
    // findBaseline finds a line by its m_id and returns null for an unknown id.
    QVERIFY(data.findBaseline(line->m_id) == line);
    QVERIFY(!data.findBaseline(QStringLiteral("{no such baseline}")));
}

void TestWellAttributes::baselineAnchor_data()
{
    QTest::addColumn<QString>("picked");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("vertices");

    // With no pick, the anchor is the displayed well nearest the origin: well 2 at about 22 away,
    // against about 302 for well 1 and about 707 for well 3. Well 4 is nearer but hidden.
    QTest::newRow("nearest to the view centre") << "" << 2 << 5;
    QTest::newRow("picked well") << "3" << 3 << 5;
    // A hidden picked well is ignored, and the nearest displayed well, 2, is taken instead.
    QTest::newRow("picked but hidden well") << "4" << 2 << 5;
}

void TestWellAttributes::baselineAnchor()
{
    QFETCH(QString, picked);
    XStationItem item(nullptr, QStringLiteral("wells"));
    // The collection reads the pick through data.m_Item.
    item.m_PickedWellID = picked;
    ZStationData data;
    data.m_Item = &item;
    data.m_Wells.insert(QStringLiteral("1"), well(1, 300.0, 40.0));
    data.m_Wells.insert(QStringLiteral("2"), well(2, -20.0, 10.0));
    data.m_Wells.insert(QStringLiteral("3"), well(3, 500.0, 500.0));
    data.m_Wells.insert(QStringLiteral("4"), well(4, 1.0, 1.0, false));    // hidden: never the anchor
    QVERIFY(data.createCrossSectionBaseline());
    const CrossSectionBaseline* line = data.m_Baselines.first();
    QTEST(int(line->m_Vertices.size()), "vertices");
    QFETCH(int, anchor);
    QCOMPARE(line->m_WellIDs, QList<int>({ anchor }));
    // Of the five vertices, the middle one lies on the anchor well at its x, and every vertex
    // shares the well's y, so the line is horizontal.
    const ZVertex2D onWell = line->m_Vertices.at(2);
    QCOMPARE(onWell.m_WellID, anchor);
    QCOMPARE(onWell.m_X, data.m_Wells.value(QString::number(anchor)).MapX);
    for (const ZVertex2D& vertex : line->m_Vertices)
        QCOMPARE(vertex.m_Y, data.m_Wells.value(QString::number(anchor)).MapY);
    data.m_Item = nullptr;
}

void TestWellAttributes::baselineAtVertex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("baseline");     // -1 none

    // Vertex indices run only across visible baselines: the first covers 0 to 4, the hidden second
    // is skipped, and the third covers 5 to 7.
    QTest::newRow("first of the first") << 0 << 0;
    QTest::newRow("last of the first") << 4 << 0;
    QTest::newRow("first of the second") << 5 << 2;
    QTest::newRow("last of the second") << 7 << 2;
    QTest::newRow("beyond") << 8 << -1;
    QTest::newRow("negative") << -1 << -1;
}

void TestWellAttributes::baselineAtVertex()
{
    ZStationData data;
    data.m_Baselines << baseline(5, true) << baseline(4, false) << baseline(3, true);
    QFETCH(int, index);
    QFETCH(int, baseline);
    // An index that falls on no visible vertex gives an empty id.
    QCOMPARE(data.baselineIdAtVertex(index), baseline < 0 ? QString() : data.m_Baselines.at(baseline)->m_id);
}

void TestWellAttributes::baselineExtent()
{
    ZStationData data;
    // -1 is a marker that stays in place when no baseline qualifies.
    data.m_Extents[0] = -1.0;
    data.computeBaselineExtent();
    QCOMPARE(data.m_Extents[0], -1.0);      // nothing qualifies: the extent stays
    // The expected extent 0, 0, 30, 1 covers only the two visible two-vertex lines (x 0 to 30, y 0
    // to 1). It leaves out the one-vertex line at x -50 and the hidden line at x 100.
    data.m_Baselines << baseline(2, true, 0.0) << baseline(2, true, 20.0) << baseline(1, true, -50.0)
                     << baseline(2, false, 100.0);
    data.computeBaselineExtent();
    QCOMPARE(QList<double>({ data.m_Extents[0], data.m_Extents[1], data.m_Extents[2], data.m_Extents[3] }),
        QList<double>({ 0.0, 0.0, 30.0, 1.0 }));

    // Vertices on wells follow their wells.
    data.m_Wells.insert(QStringLiteral("6"), well(6, 7.0, 8.0));
    // Ties the first line's second vertex to well 6. Setting the owner lets updateBaselines look
    // that well up.
    data.m_Baselines.first()->m_Vertices[1].m_WellID = 6;
    data.m_Baselines.first()->m_Owner = &data;
    data.updateBaselines();
    // updateBaselines moves the vertex to well 6's map position, 7 and 8.
    QCOMPARE(data.m_Baselines.first()->m_Vertices.at(1).m_X, 7.0);
    QCOMPARE(data.m_Baselines.first()->m_Vertices.at(1).m_Y, 8.0);
}

QTEST_MAIN(TestWellAttributes)
#include "tst_wellattributes.moc"
