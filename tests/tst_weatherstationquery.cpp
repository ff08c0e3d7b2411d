// The SQL texts of the weather-station selection: the network filter's IN condition, the presence
// tests of precipitation and snow-depth data, the ID and name patterns, and the counting and page
// statements, to the letter the data service receives them.
#include "layers/weather/WeatherStationDialog.h"
#include "layers/weather/WeatherStationQuery.h"

#include <QTest>

class TestWeatherStationQuery : public QObject
{
    Q_OBJECT
private slots:
    void networkCondition_data();
    void networkCondition();
    void fragments_data();
    void fragments();
    void statements();
};

// Each row gives the network checkbox state, the list rows to select and the text expected after
// the prefix. The rows are Cooperative Observer Network (0), Retired Network (1), Airport Weather
// Stations (2) and O'Neil Network (3), and only rows 0 and 2 have IDs in the lookup.
void TestWeatherStationQuery::networkCondition_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QString>("condition");

    // When the switch is off nothing is appended, even though row 0 is selected.
    QTest::newRow("switch off") << false << QList<int> { 0 } << "";
    // With nothing selected, the IN list holds one empty literal rather than being empty, so it
    // matches no NetworkID.
    QTest::newRow("nothing selected matches nothing") << true << QList<int>() << " and SWS.NetworkID IN ('') ";
    // Rows are selected as 2 then 0, yet the IDs come out '1', '4'. They follow the list's row
    // order, not the order of selection.
    QTest::newRow("ids of the selected names, in list order")
        << true << QList<int> { 2, 0 } << " and SWS.NetworkID IN ('1', '4') ";
    // Row 3 has no lookup entry, so its name never reaches the text: only an empty ID is written,
    // and its quote does not appear.
    QTest::newRow("a name the lookup lacks gives an empty id")
        << true << QList<int> { 3 } << " and SWS.NetworkID IN ('') ";
}

void TestWeatherStationQuery::networkCondition()
{
    QFETCH(bool, checked);
    QFETCH(QList<int>, selected);
    QFETCH(QString, condition);

    // A bare dialog with no data service is enough here, since buildCondition only reads the
    // checkbox, the list and the lookup passed to it.
    WeatherStationDialog dialog(nullptr, Qt::WindowFlags());
    DBGetMappedList networks;
    networks.m_NameToID = { { "Cooperative Observer Network", "1" }, { "Airport Weather Stations", "4" } };
    dialog.cbNetwork->setChecked(checked);
    // Sorting is turned off so that the row numbers in the data rows match the order given to
    // addItems. With sorting on, "Airport Weather Stations" would move to row 0.
    dialog.lbNetwork->setSortingEnabled(false);
    dialog.lbNetwork->addItems({ "Cooperative Observer Network", "Retired Network", "Airport Weather Stations",
                                 "O'Neil Network" });
    for (int row : selected)
        dialog.lbNetwork->item(row)->setSelected(true);
    // The text starts with a prefix, so the comparison proves that buildCondition appends to it
    // rather than replacing it.
    QString text = QStringLiteral(" where  1=1  ");
    dialog.buildCondition(dialog.cbNetwork, dialog.lbNetwork, text, QStringLiteral("SWS.NetworkID"), &networks);
    QCOMPARE(text, QStringLiteral(" where  1=1  ") + condition);
}

void TestWeatherStationQuery::fragments_data()
{
    // The expected texts below write these two instants as MM/dd/yyyy hh:mm:ss, for example
    // '10/01/2023 00:00:00'.
    const QDateTime start(QDate(2023, 10, 1), QTime(0, 0));
    const QDateTime end(QDate(2024, 9, 30), QTime(23, 59, 59));
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("start of every condition") << WeatherStationQuery::baseCondition() << " where   1=1  ";
    // Without the period limit, the exists test only asks for a DataRange row of type 1, 5 or 7 at
    // the station.
    QTest::newRow("precipitation at any time")
        << WeatherStationQuery::precipitationCondition(false, start, end)
        << " and exists (Select * from DataRange where DataRange.StationID = SWS.StationID and (DataRange.DataTypeID = "
           "1 OR DataRange.DataTypeID = 5 OR DataRange.DataTypeID = 7) )";
    // A range is left out only when it ends before the start or begins after the end. A range from
    // 2022 to 10/05/2023 overlaps the period and counts.
    QTest::newRow("precipitation in the period")
        << WeatherStationQuery::precipitationCondition(true, start, end)
        << " and exists (Select * from DataRange where DataRange.StationID = SWS.StationID and (DataRange.DataTypeID = "
           "1 OR DataRange.DataTypeID = 5 OR DataRange.DataTypeID = 7)  and not (DataRange.MaxDate < '10/01/2023 "
           "00:00:00'  OR DataRange.MinDate > '09/30/2024 23:59:59'))  ";
    QTest::newRow("snow depth at any time")
        << WeatherStationQuery::snowDepthCondition(false, start, end)
        << " and exists (Select * from DataRange where DataRange.StationID = SWS.StationID and DataRange.DataTypeID = "
           "2) ";
    QTest::newRow("snow depth in the period")
        << WeatherStationQuery::snowDepthCondition(true, start, end)
        << " and exists (Select * from DataRange where DataRange.StationID = SWS.StationID and DataRange.DataTypeID = "
           "2  and not (DataRange.MaxDate < '10/01/2023 00:00:00'  OR DataRange.MinDate > '09/30/2024 23:59:59'))  ";
    // The comma and the space each end a term, so the piece between them becomes like ''. The *
    // turns into %, while ? is passed through unchanged.
    QTest::newRow("id pattern: three terms, the empty piece kept")
        << WeatherStationQuery::stationIDPatternCondition(QStringLiteral("12*, 3?"))
        << " and (SWS.StationID like '12%'  OR SWS.StationID like ''  OR SWS.StationID like '3?' ) ";
    // The pattern splits at its spaces into three terms. Each quote is doubled, so every term
    // stays inside its own literal.
    QTest::newRow("id pattern holding a quote stays one literal")
        << WeatherStationQuery::stationIDPatternCondition(QStringLiteral("1' OR '1'='1"))
        << " and (SWS.StationID like '1'''  OR SWS.StationID like 'OR'  OR SWS.StationID like '''1''=''1' ) ";
    // An empty pattern still yields one term, like '', which matches only an empty StationID.
    QTest::newRow("empty id pattern matches no station")
        << WeatherStationQuery::stationIDPatternCondition(QString()) << " and (SWS.StationID like '' ) ";
    QTest::newRow("name pattern doubles its quote")
        << WeatherStationQuery::stationNamePatternCondition(QStringLiteral("O'Hare"))
        << " and (SWS.StationName like 'O''Hare' ) ";
    // Unlike the ID pattern, runs of spaces and tabs count as one separator, and the pieces at the
    // ends are dropped. That leaves two terms.
    QTest::newRow("name pattern word by word, * made %")
        << WeatherStationQuery::stationNamePatternCondition(QStringLiteral("  Davis*\t*Landing "))
        << " and (SWS.StationName like 'Davis%'  OR SWS.StationName like '%Landing' ) ";
}

void TestWeatherStationQuery::fragments()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

void TestWeatherStationQuery::statements()
{
    const QString condition = WeatherStationQuery::baseCondition();
    // The count statement wraps the condition unchanged and counts distinct StationIDs.
    QCOMPARE(WeatherStationQuery::countSql(condition),
             QStringLiteral("Use Climate; select count(distinct SWS.StationID) from Station as SWS  where   1=1  "));
    // Rows are numbered by StationID, and RN 1001 to 1500 are kept, both ends included. The name
    // and both coordinates are joined with '~~' into the single column WN, next to StationID.
    QCOMPARE(WeatherStationQuery::pageSql(condition, 1001, 1500),
             QStringLiteral("Use Climate; WITH result as (SELECT row_number() over (order by SWS.StationID) as RN, "
                            "SWS.StationID, (SWS.StationName + '~~' + cast(sws.longitude as varchar(15)) + '~~' + "
                            "cast(sws.Latitude as varchar(15))) WN from Station as SWS  where   1=1   group by "
                            "SWS.StationID, SWS.StationName, SWS.longitude, SWS.latitude  ) select StationID, WN from "
                            "result where RN between 1001 and 1500 order by RN;"));
}

QTEST_MAIN(TestWeatherStationQuery)
#include "tst_weatherstationquery.moc"
