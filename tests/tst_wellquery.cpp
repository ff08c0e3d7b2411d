// The SQL texts of the well selection: the list filters' IN conditions, the pattern, area and
// presence conditions, the page statements and the reading of result rows.
#include "app/SiteQuery.h"
#include "layers/wells/WellImportFromDBDialog.h"
#include "layers/wells/WellQuery.h"

#include <QTest>

class TestWellQuery : public QObject
{
    Q_OBJECT
private slots:
    void listCondition_data();
    void listCondition();
    void patternConditions_data();
    void patternConditions();
    void areaBoundsHaveNineDecimals();
    void presenceConditions_data();
    void presenceConditions();
    void pages_data();
    void pages();
    void pageStatements();
    void resultRows_data();
    void resultRows();
};

// Each row checks how buildCondition turns the checked list box into an IN clause. The ids come
// from the name map when one is given, and otherwise the names themselves are used.
void TestWellQuery::listCondition_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<bool>("withMap");
    QTest::addColumn<QString>("condition");

    const QStringList modes { "Public", "Restricted", "Confidential" };
    // With the box unchecked nothing is appended, even though row 0 is selected.
    QTest::newRow("switch off") << false << modes << QList<int> { 0 } << true << "";
    // An empty selection still gives a clause, IN (''), which matches no id rather than dropping
    // the filter.
    QTest::newRow("nothing selected matches nothing") << true << modes << QList<int>() << true
                                                     << " and ws.AccessModeID IN ('') ";
    // Rows 0 and 2 are "Public" and "Confidential", which the map turns into '1' and '3'.
    QTest::newRow("ids of the selected names") << true << modes << QList<int> { 0, 2 } << true
                                               << " and ws.AccessModeID IN ('1', '3') ";
    // "Gone" has no entry in the map, so its slot becomes '' and the other id still counts.
    QTest::newRow("unknown name gives an empty id") << true << QStringList { "Public", "Gone" } << QList<int> { 0, 1 }
                                                    << true << " and ws.AccessModeID IN ('1', '') ";
    // "  Public " is simplified to "Public" and found, giving '1'. " Restricted" keeps its leading
    // space, is not found, and gives ''.
    QTest::newRow("only the first name is simplified")
        << true << QStringList { "  Public ", " Restricted" } << QList<int> { 0, 1 } << true
        << " and ws.AccessModeID IN ('1', '') ";
    // Without a map the selected name is the value, and its single quote is doubled for SQL:
    // O'Neil becomes 'O''Neil'.
    QTest::newRow("names as values, quotes doubled") << true << QStringList { "O'Neil", "Smith" } << QList<int> { 0 }
                                                     << false << " and ws.AccessModeID IN ('O''Neil') ";
}

void TestWellQuery::listCondition()
{
    QFETCH(bool, checked);
    QFETCH(QStringList, entries);
    QFETCH(QList<int>, selected);
    QFETCH(bool, withMap);
    QFETCH(QString, condition);

    WellImportFromDBDialog dialog(nullptr, Qt::WindowFlags());
    DBGetMappedList modes;
    modes.m_NameToID = { { "Public", "1" }, { "Restricted", "2" }, { "Confidential", "3" } };
    dialog.cbAccessMode->setChecked(checked);
    // Sorting is turned off before the items are added, so each row keeps its place in entries and
    // the indexes in selected point at the intended names.
    dialog.lbAccessMode->setSortingEnabled(false);
    dialog.lbAccessMode->addItems(entries);
    for (int row : selected)
        dialog.lbAccessMode->item(row)->setSelected(true);
    // The text starts non-empty to show that the condition is appended to what is already there,
    // not put in its place.
    QString text = QStringLiteral(" where x ");
    dialog.buildCondition(dialog.cbAccessMode, dialog.lbAccessMode, text, QStringLiteral("ws.AccessModeID"),
                          withMap ? &modes : nullptr);
    QCOMPARE(text, QStringLiteral(" where x ") + condition);
}

void TestWellQuery::patternConditions_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("condition");

    // "1*, 22" splits on both the comma and the space into "1*", "" and "22". Each piece becomes a
    // like term, with * turned into %, and the empty middle piece gives like ''.
    QTest::newRow("id pieces joined by OR, empty piece kept")
        << "id" << "1*, 22" << ""
        << " and (w.WellID like '1%'  OR w.WellID like ''  OR w.WellID like '22' ) ";
    // An empty pattern gives a single like '' term, so it filters everything out rather than being
    // skipped.
    QTest::newRow("empty pattern matches no well") << "id" << "" << "" << " and (w.WellID like '' ) ";
    // The name pattern is trimmed and split on whitespace, including the tab, with no empty piece.
    // The quote is doubled and the underscore is passed on unchanged.
    QTest::newRow("name with a quote and a tab")
        << "name" << "  O'Brien*\tMill_ " << ""
        << " and (w.WellName like 'O''Brien%'  OR w.WellName like 'Mill_' ) ";
    // With a source the alias term is preceded by its source id and by the join of WellAlias to
    // Well.
    QTest::newRow("alias of a source") << "alias" << "X40*" << "12"
                                       << " and wa.wellAliasSourceID = 12  and wa.wellid = w.wellid and "
                                          "(wa.Alias like 'X40%' ) ";
    // Without a source only the join stays, which leaves the two leading spaces. A pattern already
    // holding % is passed as it is.
    QTest::newRow("alias without a source") << "alias" << "%a%" << ""
                                            << "  and wa.wellid = w.wellid and (wa.Alias like '%a%' ) ";
}

void TestWellQuery::patternConditions()
{
    QFETCH(QString, kind);
    QFETCH(QString, pattern);
    QFETCH(QString, source);
    QFETCH(QString, condition);
    const QString text = kind == "id" ? WellQuery::wellIDPatternCondition(pattern)
        : kind == "name"              ? WellQuery::wellNamePatternCondition(pattern)
                                      : WellQuery::aliasPatternCondition(pattern, source);
    QCOMPARE(text, condition);
}

void TestWellQuery::areaBoundsHaveNineDecimals()
{
    // Each bound is printed with nine decimals: -117.5 gives -117.500000000, and 34.123456789012
    // is cut to 34.123456789.
    QCOMPARE(SiteQuery::areaCondition(QStringLiteral("ws"), -117.5, -117.25, 34.0, 34.123456789012),
             QStringLiteral(" and ws.Longitude >= -117.500000000  and ws.Longitude <= -117.250000000  and "
                            "ws.Latitude >= 34.000000000  and ws.Latitude <= 34.123456789 "));
}

void TestWellQuery::presenceConditions_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("inPeriod");
    QTest::addColumn<QString>("condition");

    // Every presence condition is an exists subquery tied to the outer w or ws alias. With
    // inPeriod false no date terms are added.
    QTest::newRow("levels") << "level" << false
                            << " and exists (Select * from GroundwaterElevation as g, WellReferencePoint as wp where "
                               "wp.wellrefPointid = g.wellrefPointid and wp.WellID = w.WellID) ";
    // The period bounds appear as MM/dd/yyyy HH:mm:ss literals, from 03/01/2024 00:00:00 to
    // 05/31/2024 23:59:59.
    QTest::newRow("levels in the period")
        << "level" << true
        << " and exists (Select * from GroundwaterElevation as g, WellReferencePoint as wp where wp.wellrefPointid = "
           "g.wellrefPointid and wp.WellID = w.WellID  and g.MeasurementDate >= '03/01/2024 00:00:00'  and "
           "g.MeasurementDate <= '05/31/2024 23:59:59') ";
    QTest::newRow("production") << "production" << false
                                << " and exists (Select * from WellProduction where WellProduction.WellID = w.WellID) ";
    // A production record counts when either its start or its end falls inside the period, so a
    // record spanning the whole period without ending in it is left out.
    QTest::newRow("production starting or ending in the period")
        << "production" << true
        << " and exists (Select * from WellProduction wellp where wellp.WellID = w.WellID  and ((wellp.StartDateTime >= "
           "'03/01/2024 00:00:00' and wellp.StartDateTime <= '05/31/2024 23:59:59') OR       (wellp.EndDateTime >= "
           "'03/01/2024 00:00:00' and wellp.EndDateTime <= '05/31/2024 23:59:59') ) ) ";
    QTest::newRow("quality") << "quality" << false
                             << " and exists (Select * from Sample ss, SampleResult sr where ss.SampleID = sr.SampleID "
                                "and ss.WellID = w.WellID) ";
    QTest::newRow("quality in the period")
        << "quality" << true
        << " and exists (Select * from Sample ss, SampleResult sr where ss.SampleID = sr.SampleID and ss.WellID = "
           "w.WellID  and ss.SampleDate >= '03/01/2024 00:00:00'  and ss.SampleDate <= '05/31/2024 23:59:59') ";
    // Lithology and geophysical logs take no period and are matched through the well site, not the
    // well.
    QTest::newRow("lithology") << "lithology" << false
                               << " and exists (Select * from WellsiteLithology as L where L.WellsiteID = "
                                  "ws.WellsiteID) ";
    QTest::newRow("geophysical logs") << "geophysical" << false
                                      << " and exists (Select * from GeophysicalData as L where L.WellsiteID = "
                                         "ws.WellsiteID) ";
}

void TestWellQuery::presenceConditions()
{
    QFETCH(QString, kind);
    QFETCH(bool, inPeriod);
    QFETCH(QString, condition);
    const QDateTime start(QDate(2024, 3, 1), QTime(0, 0));
    // The end of the period is the last second of the day, so measurements taken later on that day
    // still count.
    const QDateTime end(QDate(2024, 5, 31), QTime(23, 59, 59));
    QString text;
    // Any kind not named earlier falls through to the geophysical condition.
    if (kind == "level")
        text = WellQuery::waterLevelCondition(inPeriod, start, end);
    else if (kind == "production")
        text = WellQuery::productionCondition(inPeriod, start, end);
    else if (kind == "quality")
        text = WellQuery::qualityCondition(inPeriod, start, end);
    else if (kind == "lithology")
        text = WellQuery::lithologyCondition();
    else
        text = WellQuery::geophysicalCondition();
    QCOMPARE(text, condition);
}

// The page count is a ceiling division by PageSize. The rows imply 2000: 2000 rows give one page,
// and 4001 rows give 2000 + 2000 + 1, which is three pages.
void TestWellQuery::pages_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pages");
    // Zero rows give zero pages, not one empty page.
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("one row") << 1 << 1;
    QTest::newRow("one full page") << 2000 << 1;
    QTest::newRow("one more") << 4001 << 3;
    QTest::newRow("the cap") << 50000 << 25;
}

void TestWellQuery::pages()
{
    QFETCH(int, rows);
    QFETCH(int, pages);
    QCOMPARE(SiteQuery::pageCount(rows, WellImportFromDBDialog::PageSize), pages);
}

void TestWellQuery::pageStatements()
{
    const QString condition = QStringLiteral(" where ws.WellSiteId = w.WellSiteId ");
    // aliasTables() adds ", WellAlias wa" to the from list. The count is of distinct well ids, so
    // several aliases of one well count it once.
    QCOMPARE(WellQuery::countSql(WellQuery::aliasTables(), condition),
             QStringLiteral(" select count(distinct w.WellId) from Well as w, WellSite as ws , WellAlias wa  where "
                            "ws.WellSiteId = w.WellSiteId "));
    // The page statement numbers rows by WellId and packs the name, longitude and latitude into WN
    // with "~~" between them. It keeps the rows numbered from the first to the last argument, so
    // 4001..4001 is the single last row.
    QCOMPARE(WellQuery::pageSql(QString(), condition, 4001, 4001),
             QStringLiteral(";WITH result as (SELECT row_number() over (order by w.WellId) as RN, w.WellId, (w.WellName "
                            "+ '~~' + cast(ws.longitude as varchar(15)) + '~~' + cast(ws.Latitude as varchar(15))) as WN "
                            "from Well as w, WellSite as ws where ws.WellSiteId = w.WellSiteId  group by w.WellId, "
                            "w.WellName, ws.longitude, ws.latitude ) select WellID, WN from result where RN between "
                            "4001 and 4001 order by RN;"));
    // The row count of a page is last - first + 1: 4000 - 2001 + 1 gives 2000, and 4001..4001
    // gives 1.
    QCOMPARE(SiteQuery::pageCountSql(2001, 4000), QStringLiteral("SELECT 2000"));
    QCOMPARE(SiteQuery::pageCountSql(4001, 4001), QStringLiteral("SELECT 1"));
}

// splitRow takes the packed WN text apart at "~~" and accepts only exactly three pieces.
void TestWellQuery::resultRows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("longitude");
    QTest::newRow("name and position") << "SV-001~~-121.5~~38.25" << true << "SV-001" << -121.5;
    // An empty first piece is still a row: the name is empty and the position is read.
    QTest::newRow("empty name kept") << "~~-121.5~~38.25" << true << "" << -121.5;
    // A name holding the separator gives four pieces, so the row is refused rather than misread.
    QTest::newRow("separator in the name") << "SV-250~~B~~-121.5~~38.25" << false << "" << 0.0;
    // Only two pieces means no latitude, and the row is refused.
    QTest::newRow("position missing") << "SV-001~~-121.5" << false << "" << 0.0;
}

void TestWellQuery::resultRows()
{
    QFETCH(QString, text);
    QFETCH(bool, kept);
    QFETCH(QString, name);
    QFETCH(double, longitude);
    QString readName;
    double readLongitude = 0.0, readLatitude = 0.0;
    QCOMPARE(SiteQuery::splitRow(text, readName, readLongitude, readLatitude), kept);
    if (kept) {
        QCOMPARE(readName, name);
        QCOMPARE(readLongitude, longitude);
        // Every kept row carries 38.25 as its third piece, so latitude needs no column of its own.
        QCOMPARE(readLatitude, 38.25);
    }
}

QTEST_MAIN(TestWellQuery)
#include "tst_wellquery.moc"
