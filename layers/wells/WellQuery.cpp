#include "layers/wells/WellQuery.h"

#include "app/XUtility.h"

#include <QRegularExpression>

QString WellQuery::baseCondition()
{
    return QStringLiteral(" where ws.WellSiteId = w.WellSiteId ");
}

QString WellQuery::inCondition(const QString& fieldName, const QStringList& values)
{
    if (values.isEmpty())
        return QStringLiteral(" and ") + fieldName + QStringLiteral(" IN ('') ");
    QStringList literals;
    for (const QString& value : values)
        literals.append(XUtility::sqlString(value));
    return QStringLiteral(" and ") + fieldName + QStringLiteral(" IN (") + literals.join(QStringLiteral(", "))
        + QStringLiteral(") ");
}

QString WellQuery::areaCondition(double lonMin, double lonMax, double latMin, double latMax)
{
    auto number = [](double value) { return QString::number(value, 'f', 9); };
    return QStringLiteral(" and ws.Longitude >= ") + number(lonMin) + QStringLiteral(" ")
        + QStringLiteral(" and ws.Longitude <= ") + number(lonMax) + QStringLiteral(" ")
        + QStringLiteral(" and ws.Latitude >= ") + number(latMin) + QStringLiteral(" ")
        + QStringLiteral(" and ws.Latitude <= ") + number(latMax) + QStringLiteral(" ");
}

QStringList WellQuery::patternPieces(const QString& pattern)
{
    QString text = pattern.simplified();
    text.replace(QLatin1Char('*'), QLatin1Char('%'));
    static const QRegularExpression separators(QStringLiteral("[,\\s]"));
    return text.split(separators);
}

QString WellQuery::likeTests(const QString& column, const QString& pattern)
{
    QStringList tests;
    for (const QString& piece : patternPieces(pattern))
        tests.append(column + QStringLiteral(" like ") + XUtility::sqlString(piece) + QStringLiteral(" "));
    return QStringLiteral("(") + tests.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
}

QString WellQuery::wellIDPatternCondition(const QString& pattern)
{
    return QStringLiteral(" and ") + likeTests(QStringLiteral("w.WellID"), pattern);
}

QString WellQuery::wellNamePatternCondition(const QString& pattern)
{
    return QStringLiteral(" and ") + likeTests(QStringLiteral("w.WellName"), pattern);
}

QString WellQuery::aliasPatternCondition(const QString& pattern, const QString& aliasSourceID)
{
    QString condition;
    if (!aliasSourceID.isEmpty())
        condition += QStringLiteral(" and wa.wellAliasSourceID = ") + aliasSourceID;
    return condition + QStringLiteral(" ") + QStringLiteral(" and wa.wellid = w.wellid and ")
        + likeTests(QStringLiteral("wa.Alias"), pattern);
}

QString WellQuery::aliasTables()
{
    return QStringLiteral(", WellAlias wa ");
}

QString WellQuery::geophysicalCondition()
{
    return QStringLiteral(" and exists (Select * from GeophysicalData as L where L.WellsiteID = ws.WellsiteID) ");
}

QString WellQuery::lithologyCondition()
{
    return QStringLiteral(" and exists (Select * from WellsiteLithology as L where L.WellsiteID = ws.WellsiteID) ");
}

QString WellQuery::waterLevelCondition(bool inPeriod, const QDateTime& start, const QDateTime& end)
{
    const QString tables = QStringLiteral(" and exists (Select * from GroundwaterElevation as g, WellReferencePoint "
                                          "as wp where wp.wellrefPointid = g.wellrefPointid and wp.WellID = w.WellID");
    if (!inPeriod)
        return tables + QStringLiteral(") ");
    return tables + QStringLiteral(" ") + QStringLiteral(" and g.MeasurementDate >= ") + XUtility::sqlString(dateText(start))
        + QStringLiteral(" ") + QStringLiteral(" and g.MeasurementDate <= ") + XUtility::sqlString(dateText(end))
        + QStringLiteral(") ");
}

QString WellQuery::productionCondition(bool inPeriod, const QDateTime& start, const QDateTime& end)
{
    if (!inPeriod)
        return QStringLiteral(" and exists (Select * from WellProduction where WellProduction.WellID = w.WellID) ");
    const QString from = XUtility::sqlString(dateText(start));
    const QString to = XUtility::sqlString(dateText(end));
    // A record counts when it starts or ends within the period.
    return QStringLiteral(" and exists (Select * from WellProduction wellp where wellp.WellID = w.WellID ")
        + QStringLiteral(" and ((wellp.StartDateTime >= ") + from + QStringLiteral(" and wellp.StartDateTime <= ") + to
        + QStringLiteral(") OR ") + QStringLiteral("      (wellp.EndDateTime >= ") + from
        + QStringLiteral(" and wellp.EndDateTime <= ") + to + QStringLiteral(") ) ) ");
}

QString WellQuery::qualityCondition(bool inPeriod, const QDateTime& start, const QDateTime& end)
{
    const QString tables = QStringLiteral(" and exists (Select * from Sample ss, SampleResult sr where ss.SampleID = "
                                          "sr.SampleID and ss.WellID = w.WellID");
    if (!inPeriod)
        return tables + QStringLiteral(") ");
    return tables + QStringLiteral(" ") + QStringLiteral(" and ss.SampleDate >= ") + XUtility::sqlString(dateText(start))
        + QStringLiteral(" ") + QStringLiteral(" and ss.SampleDate <= ") + XUtility::sqlString(dateText(end))
        + QStringLiteral(") ");
}

QString WellQuery::countSql(const QString& extraTables, const QString& condition)
{
    return QStringLiteral(" select count(distinct w.WellId) from Well as w, WellSite as ws ") + extraTables + condition;
}

QString WellQuery::pageSql(const QString& extraTables, const QString& condition, int first, int last)
{
    return QStringLiteral(";WITH result as (SELECT row_number() over (order by w.WellId) as RN, w.WellId, (w.WellName + "
                          "'~~' + cast(ws.longitude as varchar(15)) + '~~' + cast(ws.Latitude as varchar(15))) as WN "
                          "from Well as w, WellSite as ws")
        + extraTables + condition
        + QStringLiteral(" group by w.WellId, w.WellName, ws.longitude, ws.latitude ) select WellID, WN from result "
                         "where RN between ")
        + QString::number(first) + QStringLiteral(" and ") + QString::number(last) + QStringLiteral(" order by RN;");
}

QString WellQuery::pageCountSql(int first, int last)
{
    return QStringLiteral("SELECT ") + QString::number(last - first + 1);
}

bool WellQuery::splitRow(const QString& text, QString& name, double& longitude, double& latitude)
{
    const QStringList parts = text.split(QStringLiteral("~~"));
    if (parts.size() != 3)
        return false;
    name = parts.at(0);
    longitude = parts.at(1).toDouble();
    latitude = parts.at(2).toDouble();
    return true;
}

int WellQuery::pageCount(int rows, int pageSize)
{
    return rows <= 0 ? 0 : (rows + pageSize - 1) / pageSize;
}

QString WellQuery::dateText(const QDateTime& dateTime)
{
    return dateTime.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss"));
}
