/*
 * Builds the T-SQL texts for the weather-station selection against the Station table, aliased SWS.
 * A caller starts from baseCondition, whose "where 1=1" lets every further test begin with " and
 * ", and appends any of the presence and pattern pieces. It then hands the finished condition to
 * countSql for the number of matches, or to pageSql for one numbered page of them. The presence
 * tests are correlated EXISTS subqueries on DataRange, keyed by SWS.StationID.
 */
#include "layers/weather/WeatherStationQuery.h"

#include "app/SiteQuery.h"

namespace {

// A data range that overlaps the period, and the closing of the presence test.
QString weatherRangeInPeriod(const QDateTime& start, const QDateTime& end)
{
    // The range overlaps the period unless it ends before start or begins after end. The final
    // extra ")" closes the caller's open "exists (", so the result must be appended to a test that
    // left it open.
    return QStringLiteral(" and not (DataRange.MaxDate < ") + SiteQuery::dateLiteral(start) + QStringLiteral(" ")
        + QStringLiteral(" OR DataRange.MinDate > ") + SiteQuery::dateLiteral(end) + QStringLiteral("))  ");
}

} // namespace

QString WeatherStationQuery::baseCondition()
{
    // The always-true "1=1" lets each appended piece start with " and " whether or not it is the
    // first test.
    return QStringLiteral(" where ") + QStringLiteral("  1=1  ");
}

QString WeatherStationQuery::precipitationCondition(bool inPeriod, const QDateTime& start, const QDateTime& end)
{
    // The data type group (1, 5, 7) is closed here, but the "exists (" stays open for one of the
    // two endings below.
    const QString test =
        QStringLiteral(" and exists (Select * from DataRange where DataRange.StationID = SWS.StationID and "
                       "(DataRange.DataTypeID = 1 OR DataRange.DataTypeID = 5 OR DataRange.DataTypeID = 7) ");
    // Without a period only the exists has to be closed.
    if (!inPeriod)
        return test + QStringLiteral(")");
    return test + weatherRangeInPeriod(start, end);
}

QString WeatherStationQuery::snowDepthCondition(bool inPeriod, const QDateTime& start, const QDateTime& end)
{
    // Unlike the precipitation test, the single type id needs no group, so this text ends right
    // after "= 2".
    const QString test =
        QStringLiteral(" and exists (Select * from DataRange where DataRange.StationID = SWS.StationID and "
                       "DataRange.DataTypeID = 2");
    // Closes the exists; the time-limited form instead gets its closing from weatherRangeInPeriod.
    if (!inPeriod)
        return test + QStringLiteral(") ");
    return test + QStringLiteral(" ") + weatherRangeInPeriod(start, end);
}

QString WeatherStationQuery::stationIDPatternCondition(const QString& pattern)
{
    // The pattern is turned into LIKE tests by SiteQuery::likeTests on the station id column.
    return QStringLiteral(" and ") + SiteQuery::likeTests(QStringLiteral("SWS.StationID"), pattern);
}

QString WeatherStationQuery::stationNamePatternCondition(const QString& pattern)
{
    return QStringLiteral(" and ") + SiteQuery::likeTests(QStringLiteral("SWS.StationName"), pattern);
}

QString WeatherStationQuery::countSql(const QString& condition)
{
    // Counts distinct ids, so a station that the condition matches through several rows is counted
    // once.
    return QStringLiteral("Use Climate; select count(distinct SWS.StationID) from Station as SWS ") + condition;
}

QString WeatherStationQuery::pageSql(const QString& condition, int first, int last)
{
    // Rows are numbered in station-id order and filtered with an inclusive BETWEEN, so first 1 and
    // last 50 give up to 50 rows ordered by RN. The GROUP BY gives one row per station and its
    // name and position.
    return QStringLiteral("Use Climate; WITH result as (SELECT row_number() over (order by SWS.StationID) as RN, "
                          "SWS.StationID, (SWS.StationName + '~~' + cast(sws.longitude as varchar(15)) + '~~' + "
                          "cast(sws.Latitude as varchar(15))) WN from Station as SWS ")
        + condition
        + QStringLiteral(" group by SWS.StationID, SWS.StationName, SWS.longitude, SWS.latitude  ) select StationID, "
                         "WN from result where RN between ")
        + QString::number(first) + QStringLiteral(" and ") + QString::number(last) + QStringLiteral(" order by RN;");
}
