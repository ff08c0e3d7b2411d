/*
 * Builds the SQL fragments and statements of the surface-water station selection; every function
 * is static and keeps no state. A caller starts a condition with baseCondition and appends the
 * filter texts it needs, each of which begins with " and ". It then passes that condition, with
 * any extra tables such as stationGroupTables, to countSql for the total and to pageSql for one
 * page. Period bounds enter through SiteQuery::dateLiteral and patterns through
 * SiteQuery::likeTests, while countySql adds the access condition from ZSWStationData.
 */
#include "layers/surfacewater/SWStationQuery.h"

#include "app/SiteQuery.h"
#include "layers/surfacewater/ZSWStationData.h"

QString SWStationQuery::countySql()
{
    return QStringLiteral("select distinct c.CountyID, c.Name + ', ' + s.Abbreviation from State as s, County as c, "
                          "swstation as sws where s.StateID = c.StateID and c.CountyID = sws.CountyID ")
        + QStringLiteral(" and ") + ZSWStationData::BuildSWStationAccessCondition();
}

QString SWStationQuery::baseCondition()
{
    return QStringLiteral(" where ") + QStringLiteral(" CoordinateSystemID > 0 ");
}

QString SWStationQuery::stationGroupTables()
{
    // The leading comma lets the text follow "from SWStation as SWS" directly.
    return QStringLiteral(", StationGroup as SWB ");
}

QString SWStationQuery::flowCondition(bool inPeriod, const QDateTime& start, const QDateTime& end)
{
    // The exists subquery stays open so the period bounds can be added; both forms close it, and
    // the bounds are inclusive.
    const QString test = QStringLiteral(" and exists (Select * from Flow where Flow.SWStationID = SWS.SWStationID");
    if (!inPeriod)
        return test + QStringLiteral(") ");
    return test + QStringLiteral(" ") + QStringLiteral(" and Flow.MeasurementDateTime >= ")
        + SiteQuery::dateLiteral(start) + QStringLiteral(" ") + QStringLiteral(" and Flow.MeasurementDateTime <= ")
        + SiteQuery::dateLiteral(end) + QStringLiteral(") ");
}

QString SWStationQuery::waterParameterCondition(bool inPeriod, const QDateTime& start, const QDateTime& end)
{
    const QString test = QStringLiteral(" and exists (Select * from SWSample as ss, SWSampleResult as sr where ss.ID = "
                                        "sr.SWSampleID and ss.SWStationID = SWS.SWStationID");
    if (!inPeriod)
        return test + QStringLiteral(") ");
    return test + QStringLiteral(" ") + QStringLiteral(" and ss.SampleDate >= ") + SiteQuery::dateLiteral(start)
        + QStringLiteral(" ") + QStringLiteral(" and ss.SampleDate <= ") + SiteQuery::dateLiteral(end)
        + QStringLiteral(") ");
}

QString SWStationQuery::stationIDPatternCondition(const QString& pattern)
{
    return QStringLiteral(" and ") + SiteQuery::likeTests(QStringLiteral("SWS.SWStationID"), pattern);
}

QString SWStationQuery::stationNamePatternCondition(const QString& pattern)
{
    return QStringLiteral(" and ") + SiteQuery::likeTests(QStringLiteral("SWS.Name"), pattern);
}

QString SWStationQuery::countSql(const QString& extraTables, const QString& condition)
{
    // Counting distinct ids keeps a station joined to several rows of an extra table from being
    // counted more than once.
    return QStringLiteral("select count(distinct SWS.SWStationID) from SWStation as SWS ") + extraTables + condition;
}

QString SWStationQuery::pageSql(const QString& extraTables, const QString& condition, int first, int last)
{
    // The leading semicolon ends any statement before WITH. row_number runs after the group by, so
    // each station gets one number; first 21 with last 40 answers the second page of twenty.
    return QStringLiteral(";WITH result as (SELECT row_number() over (order by SWS.SWStationID) as RN, "
                          "SWS.SWStationID, (SWS.Name + '~~' + cast(sws.longitude as varchar(15)) + '~~' + "
                          "cast(sws.Latitude as varchar(15))) WN from SWStation as SWS ")
        + extraTables + condition
        + QStringLiteral(" group by SWS.SWStationID, SWS.Name, SWS.longitude, SWS.latitude  ) select SWStationID, WN "
                         "from result where RN between ")
        + QString::number(first) + QStringLiteral(" and ") + QString::number(last) + QStringLiteral(" order by RN;");
}
