/*
 * Builds the SQL text of the well selection by string concatenation. Each condition piece begins
 * with " and ", so any of them can follow baseCondition's where clause in any order. The caller
 * joins the base, pattern and data-presence pieces into one condition. It puts aliasTables among
 * the extra tables when the alias test is used, then passes tables and condition to countSql and
 * then to pageSql for each page. Pattern tests and date literals come from SiteQuery, so their
 * quoting is kept in one place.
 */
#include "layers/wells/WellQuery.h"

#include "app/SiteQuery.h"

QString WellQuery::baseCondition()
{
    return QStringLiteral(" where ws.WellSiteId = w.WellSiteId ");
}

QString WellQuery::wellIDPatternCondition(const QString& pattern)
{
    return QStringLiteral(" and ") + SiteQuery::likeTests(QStringLiteral("w.WellID"), pattern);
}

QString WellQuery::wellNamePatternCondition(const QString& pattern)
{
    return QStringLiteral(" and ") + SiteQuery::likeTests(QStringLiteral("w.WellName"), pattern);
}

// Example: source id "3" gives " and wa.wellAliasSourceID = 3  and wa.wellid = w.wellid and "
// followed by the like tests. With an empty id the source test is dropped and an alias of any
// source can match. Since wa is referenced, aliasTables must be among the extra tables.
QString WellQuery::aliasPatternCondition(const QString& pattern, const QString& aliasSourceID)
{
    QString condition;
    if (!aliasSourceID.isEmpty())
        condition += QStringLiteral(" and wa.wellAliasSourceID = ") + aliasSourceID;
    return condition + QStringLiteral(" ") + QStringLiteral(" and wa.wellid = w.wellid and ")
        + SiteQuery::likeTests(QStringLiteral("wa.Alias"), pattern);
}

QString WellQuery::aliasTables()
{
    return QStringLiteral(", WellAlias wa ");
}

// The subquery is tied to the site, not the well, so every well on a site with geophysical data
// passes.
QString WellQuery::geophysicalCondition()
{
    return QStringLiteral(" and exists (Select * from GeophysicalData as L where L.WellsiteID = ws.WellsiteID) ");
}

QString WellQuery::lithologyCondition()
{
    return QStringLiteral(" and exists (Select * from WellsiteLithology as L where L.WellsiteID = ws.WellsiteID) ");
}

// Water levels reach the well through its reference points. In the period form both date bounds
// are inclusive, and every branch closes the exists subquery with ") ".
QString WellQuery::waterLevelCondition(bool inPeriod, const QDateTime& start, const QDateTime& end)
{
    const QString tables = QStringLiteral(" and exists (Select * from GroundwaterElevation as g, WellReferencePoint "
                                          "as wp where wp.wellrefPointid = g.wellrefPointid and wp.WellID = w.WellID");
    if (!inPeriod)
        return tables + QStringLiteral(") ");
    return tables + QStringLiteral(" ") + QStringLiteral(" and g.MeasurementDate >= ") + SiteQuery::dateLiteral(start)
        + QStringLiteral(" ") + QStringLiteral(" and g.MeasurementDate <= ") + SiteQuery::dateLiteral(end)
        + QStringLiteral(") ");
}

QString WellQuery::productionCondition(bool inPeriod, const QDateTime& start, const QDateTime& end)
{
    // Without a period, any production row of the well is enough.
    if (!inPeriod)
        return QStringLiteral(" and exists (Select * from WellProduction where WellProduction.WellID = w.WellID) ");
    const QString from = SiteQuery::dateLiteral(start);
    const QString to = SiteQuery::dateLiteral(end);
    // A record counts when it starts or ends within the period.
    return QStringLiteral(" and exists (Select * from WellProduction wellp where wellp.WellID = w.WellID ")
        + QStringLiteral(" and ((wellp.StartDateTime >= ") + from + QStringLiteral(" and wellp.StartDateTime <= ") + to
        + QStringLiteral(") OR ") + QStringLiteral("      (wellp.EndDateTime >= ") + from
        + QStringLiteral(" and wellp.EndDateTime <= ") + to + QStringLiteral(") ) ) ");
}

QString WellQuery::qualityCondition(bool inPeriod, const QDateTime& start, const QDateTime& end)
{
    // A sample counts only when it has at least one result row, because of the join to
    // SampleResult.
    const QString tables = QStringLiteral(" and exists (Select * from Sample ss, SampleResult sr where ss.SampleID = "
                                          "sr.SampleID and ss.WellID = w.WellID");
    if (!inPeriod)
        return tables + QStringLiteral(") ");
    return tables + QStringLiteral(" ") + QStringLiteral(" and ss.SampleDate >= ") + SiteQuery::dateLiteral(start)
        + QStringLiteral(" ") + QStringLiteral(" and ss.SampleDate <= ") + SiteQuery::dateLiteral(end)
        + QStringLiteral(") ");
}

// Distinct ids are counted because extra tables such as WellAlias can give one row per alias of
// the same well.
QString WellQuery::countSql(const QString& extraTables, const QString& condition)
{
    return QStringLiteral(" select count(distinct w.WellId) from Well as w, WellSite as ws ") + extraTables + condition;
}

QString WellQuery::pageSql(const QString& extraTables, const QString& condition, int first, int last)
{
    // The leading ";" ends any statement before the WITH. The group by folds rows repeated by
    // joins, so each well gets one row number in WellId order. Example: the second page of 2000 is
    // first 2001, last 4000.
    return QStringLiteral(";WITH result as (SELECT row_number() over (order by w.WellId) as RN, w.WellId, (w.WellName + "
                          "'~~' + cast(ws.longitude as varchar(15)) + '~~' + cast(ws.Latitude as varchar(15))) as WN "
                          "from Well as w, WellSite as ws")
        + extraTables + condition
        + QStringLiteral(" group by w.WellId, w.WellName, ws.longitude, ws.latitude ) select WellID, WN from result "
                         "where RN between ")
        + QString::number(first) + QStringLiteral(" and ") + QString::number(last) + QStringLiteral(" order by RN;");
}

