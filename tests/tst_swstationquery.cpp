// The SQL texts of the station selection: the list filters' IN conditions, the area box, the
// presence tests of flow and water-parameter data, the ID and name patterns, and the counting and
// page statements, to the letter the data service receives them.
#include "app/SiteQuery.h"
#include "layers/surfacewater/SWStationQuery.h"
#include "layers/surfacewater/SWStations.h"

#include <QTest>

// Compares generated SQL strings directly; no database or service is needed.
class TestSWStationQuery : public QObject
{
    Q_OBJECT
private slots:
    void listCondition_data();
    void listCondition();
    void fragments_data();
    void fragments();
    void statements();
};

// Each row sets the switch state, the selected list rows, whether a name-to-ID map is passed, and
// the text expected after the existing prefix.
void TestSWStationQuery::listCondition_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<bool>("withMap");
    QTest::addColumn<QString>("condition");

    // With the switch off nothing is appended, even though a row is selected.
    QTest::newRow("switch off") << false << QList<int> { 0 } << true << "";
    // Switched on with nothing selected gives IN (''), so the filter matches no station instead of
    // being dropped.
    QTest::newRow("nothing selected matches nothing") << true << QList<int>() << true << " and SWS.StationTypeID IN ('') ";
    // Rows 2 and 0 are Reservoir (3) and Stream gauge (1). The IDs follow the list order, not the
    // order in which rows were selected, giving '1', '3'.
    QTest::newRow("ids of the selected names, in list order")
        << true << QList<int> { 2, 0 } << true << " and SWS.StationTypeID IN ('1', '3') ";
    // Row 3, "O'Neil weir", has no entry in the map and so becomes an empty ID.
    QTest::newRow("a name the map lacks gives an empty id")
        << true << QList<int> { 3 } << true << " and SWS.StationTypeID IN ('') ";
    // Without a map the item texts themselves become the values, with the single quote doubled.
    QTest::newRow("names as values, quotes doubled")
        << true << QList<int> { 1, 3 } << false << " and SWS.StationTypeID IN ('Canal gauge', 'O''Neil weir') ";
}

// Builds the dialog, fills and selects the type list, and appends the condition to a text that
// already holds " where x ".
void TestSWStationQuery::listCondition()
{
    QFETCH(bool, checked);
    QFETCH(QList<int>, selected);
    QFETCH(bool, withMap);
    QFETCH(QString, condition);

    SWStations dialog(nullptr, Qt::WindowFlags());
    DBGetMappedList types;
    types.m_NameToID = { { "Stream gauge", "1" }, { "Canal gauge", "2" }, { "Reservoir", "3" } };
    dialog.cbStationType->setChecked(checked);
    // Sorting is turned off so that row indexes match the order in which the items were added.
    dialog.lbStationType->setSortingEnabled(false);
    dialog.lbStationType->addItems({ "Stream gauge", "Canal gauge", "Reservoir", "O'Neil weir" });
    for (int row : selected)
        dialog.lbStationType->item(row)->setSelected(true);
    QString text = QStringLiteral(" where x ");
    dialog.buildCondition(dialog.cbStationType, dialog.lbStationType, text, QStringLiteral("SWS.StationTypeID"),
                          withMap ? &types : nullptr);
    QCOMPARE(text, QStringLiteral(" where x ") + condition);
}

// Each row computes its SQL fragment directly. The two dates show the literal format MM/dd/yyyy
// HH:mm:ss, and both bounds are inclusive.
void TestSWStationQuery::fragments_data()
{
    const QDateTime start(QDate(2023, 10, 1), QTime(0, 0));
    const QDateTime end(QDate(2024, 9, 30), QTime(23, 59, 59));
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // The prefix argument is used as given ("sws"). Bounds are printed with nine decimals, so
    // 39.123456789012 becomes 39.123456789.
    QTest::newRow("area with nine decimals")
        << SiteQuery::areaCondition(QStringLiteral("sws"), -122.25, -121.5, 38.5, 39.123456789012)
        << " and sws.Longitude >= -122.250000000  and sws.Longitude <= -121.500000000  and sws.Latitude >= "
           "38.500000000  and sws.Latitude <= 39.123456789 ";
    QTest::newRow("flow at any time")
        << SWStationQuery::flowCondition(false, start, end)
        << " and exists (Select * from Flow where Flow.SWStationID = SWS.SWStationID) ";
    // With the period switch on, the EXISTS subquery gains both date bounds.
    QTest::newRow("flow in the period")
        << SWStationQuery::flowCondition(true, start, end)
        << " and exists (Select * from Flow where Flow.SWStationID = SWS.SWStationID  and Flow.MeasurementDateTime >= "
           "'10/01/2023 00:00:00'  and Flow.MeasurementDateTime <= '09/30/2024 23:59:59') ";
    QTest::newRow("water parameters at any time")
        << SWStationQuery::waterParameterCondition(false, start, end)
        << " and exists (Select * from SWSample as ss, SWSampleResult as sr where ss.ID = sr.SWSampleID and "
           "ss.SWStationID = SWS.SWStationID) ";
    QTest::newRow("water parameters in the period")
        << SWStationQuery::waterParameterCondition(true, start, end)
        << " and exists (Select * from SWSample as ss, SWSampleResult as sr where ss.ID = sr.SWSampleID and "
           "ss.SWStationID = SWS.SWStationID  and ss.SampleDate >= '10/01/2023 00:00:00'  and ss.SampleDate <= "
           "'09/30/2024 23:59:59') ";
    // The pattern is split at commas and spaces, and the empty piece between ", " is kept. "10*,
    // 20" yields '10%', '' and '20', and each * becomes %.
    QTest::newRow("id pattern: three terms, the empty piece kept")
        << SWStationQuery::stationIDPatternCondition(QStringLiteral("10*, 20"))
        << " and (SWS.SWStationID like '10%'  OR SWS.SWStationID like ''  OR SWS.SWStationID like '20' ) ";
    // Split at spaces, this gives "1'", "OR" and "'1'='1". Every quote inside a piece is doubled,
    // so each piece stays within its own string literal.
    QTest::newRow("id pattern holding a quote stays one literal")
        << SWStationQuery::stationIDPatternCondition(QStringLiteral("1' OR '1'='1"))
        << " and (SWS.SWStationID like '1'''  OR SWS.SWStationID like 'OR'  OR SWS.SWStationID like "
           "'''1''=''1' ) ";
    QTest::newRow("name pattern doubles its quote")
        << SWStationQuery::stationNamePatternCondition(QStringLiteral("O'Neil"))
        << " and (SWS.Name like 'O''Neil' ) ";
    // The name pattern is simplified first: outer spaces go and the tab acts as a separator,
    // leaving "Sacramento*" and "*Verona".
    QTest::newRow("name pattern simplified, * made %")
        << SWStationQuery::stationNamePatternCondition(QStringLiteral("  Sacramento*\t*Verona "))
        << " and (SWS.Name like 'Sacramento%'  OR SWS.Name like '%Verona' ) ";
    // An empty pattern still yields one empty term rather than no condition.
    QTest::newRow("empty pattern matches no station")
        << SWStationQuery::stationIDPatternCondition(QString()) << " and (SWS.SWStationID like '' ) ";
    // Every other fragment starts with " and ", so it can follow this base text.
    QTest::newRow("start of every condition") << SWStationQuery::baseCondition() << " where  CoordinateSystemID > 0 ";
    QTest::newRow("station group table") << SWStationQuery::stationGroupTables() << ", StationGroup as SWB ";
}

void TestSWStationQuery::fragments()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

// Builds the counting and paging statements from the base condition and checks them word for word.
void TestSWStationQuery::statements()
{
    const QString condition = SWStationQuery::baseCondition();
    const QString groups = SWStationQuery::stationGroupTables();
    // The group tables follow the SWStation alias in the FROM list. Stations are counted by
    // distinct ID, so the join with groups cannot count one twice.
    QCOMPARE(SWStationQuery::countSql(groups, condition),
             QStringLiteral("select count(distinct SWS.SWStationID) from SWStation as SWS , StationGroup as SWB  where "
                            " CoordinateSystemID > 0 "));
    // Rows are numbered by station ID and the page takes RN 19001 to 20000 inclusive. Each
    // station's WN joins its name, longitude and latitude with '~~'.
    QCOMPARE(SWStationQuery::pageSql(QString(), condition, 19001, 20000),
             QStringLiteral(";WITH result as (SELECT row_number() over (order by SWS.SWStationID) as RN, "
                            "SWS.SWStationID, (SWS.Name + '~~' + cast(sws.longitude as varchar(15)) + '~~' + "
                            "cast(sws.Latitude as varchar(15))) WN from SWStation as SWS  where  CoordinateSystemID > 0 "
                            " group by SWS.SWStationID, SWS.Name, SWS.longitude, SWS.latitude  ) select SWStationID, WN "
                            "from result where RN between 19001 and 20000 order by RN;"));
    // 20000 - 19001 + 1 = 1000 rows.
    QCOMPARE(SiteQuery::pageCountSql(19001, 20000), QStringLiteral("SELECT 1000"));
    QCOMPARE(SiteQuery::pageCount(20000, SWStations::PageSize), 20);
    QCOMPARE(SiteQuery::pageCount(1000, SWStations::PageSize), 1);
    // Only the start is compared; the statement continues after the trailing "and ".
    QVERIFY(SWStationQuery::countySql().startsWith(
        QStringLiteral("select distinct c.CountyID, c.Name + ', ' + s.Abbreviation from State as s, County as c, "
                       "swstation as sws where s.StateID = c.StateID and c.CountyID = sws.CountyID  and ")));
}

QTEST_MAIN(TestSWStationQuery)
#include "tst_swstationquery.moc"
