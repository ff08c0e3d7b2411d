/*
 * Builds the SQL fragments and row readers used by the site selection dialogs. Values from a list
 * or a pattern pass through XUtility::sqlString; the box bounds are written as fixed-point
 * numbers. currentPeriod reads the period that g_AppData's current time-period id selects.
 */
#include "app/SiteQuery.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "service/ZTimePeriod.h"

#include <QRegularExpression>

QString SiteQuery::inCondition(const QString& fieldName, const QStringList& values)
{
    // IN with no values would not parse, so an empty string stands in and no row matches.
    if (values.isEmpty())
        return QStringLiteral(" and ") + fieldName + QStringLiteral(" IN ('') ");
    QStringList literals;
    for (const QString& value : values)
        literals.append(XUtility::sqlString(value));
    return QStringLiteral(" and ") + fieldName + QStringLiteral(" IN (") + literals.join(QStringLiteral(", "))
        + QStringLiteral(") ");
}

QString SiteQuery::areaCondition(const QString& alias, double lonMin, double lonMax, double latMin, double latMax)
{
    // Fixed notation with nine decimals: -122.5 becomes "-122.500000000".
    auto bound = [&alias](const char* test, double value) {
        return QStringLiteral(" and ") + alias + QLatin1String(test) + QString::number(value, 'f', 9)
            + QStringLiteral(" ");
    };
    return bound(".Longitude >= ", lonMin) + bound(".Longitude <= ", lonMax) + bound(".Latitude >= ", latMin)
        + bound(".Latitude <= ", latMax);
}

QStringList SiteQuery::patternPieces(const QString& pattern)
{
    QString text = pattern.simplified();
    text.replace(QLatin1Char('*'), QLatin1Char('%'));
    static const QRegularExpression separators(QStringLiteral("[,\\s]"));
    // "ab* , c" becomes "ab% , c", which splits into "ab%", "", "" and "c"; each empty piece still
    // yields a like test on ''.
    return text.split(separators);
}

QString SiteQuery::likeTests(const QString& column, const QString& pattern)
{
    QStringList tests;
    for (const QString& piece : patternPieces(pattern))
        tests.append(column + QStringLiteral(" like ") + XUtility::sqlString(piece) + QStringLiteral(" "));
    return QStringLiteral("(") + tests.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
}

QString SiteQuery::dateLiteral(const QDateTime& dateTime)
{
    return XUtility::sqlString(dateTime.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss")));
}

bool SiteQuery::currentPeriod(QDateTime& start, QDateTime& end)
{
    // Without application data, or without a period of the current id, there is no period.
    const ZTimePeriod* period = g_AppData ? g_AppData->m_DBTimePeriod.getTimePeriod(g_AppData->m_TimePeriodID) : nullptr;
    if (!period)
        return false;
    start = period->m_StartDateTime;
    end = period->m_EndDateTime;
    return true;
}

QString SiteQuery::pageCountSql(int first, int last)
{
    // Both bounds count: first 1 and last 50 give "SELECT 50".
    return QStringLiteral("SELECT ") + QString::number(last - first + 1);
}

bool SiteQuery::splitRow(const QString& text, QString& name, double& longitude, double& latitude)
{
    const QStringList parts = text.split(QStringLiteral("~~"));
    if (parts.size() != 3)
        return false;
    name = parts.at(0);
    longitude = parts.at(1).toDouble();
    latitude = parts.at(2).toDouble();
    return true;
}

int SiteQuery::pageCount(int rows, int pageSize)
{
    // Rounds up: 101 rows at 50 per page gives 3 pages.
    return rows <= 0 ? 0 : (rows + pageSize - 1) / pageSize;
}
