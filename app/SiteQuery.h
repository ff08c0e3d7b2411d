#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The SQL pieces that the well and station selection dialogs share: the IN condition of a list
// filter, the longitude and latitude box, the like tests of a match pattern, date literals and the
// bounds of the current time period, the second statement of a result page and the reading of a
// result row ("name~~longitude~~latitude").
// Every text that comes from a person or a list enters as a T-SQL string literal.
class SiteQuery
{
public:
    SiteQuery() = delete;

    // " and <field> IN ('v1', 'v2') "; with no value " and <field> IN ('') ", which matches nothing.
    static QString inCondition(const QString& fieldName, const QStringList& values);
    // The box in degrees on the site alias's Longitude and Latitude, each bound with nine decimals.
    static QString areaCondition(const QString& alias, double lonMin, double lonMax, double latMin, double latMax);
    // The pieces of a pattern: simplified, "*" made "%", split at every comma or white-space
    // character with empty pieces kept.
    static QStringList patternPieces(const QString& pattern);
    // "(<column> like 'p1'  OR <column> like 'p2' ) " over the pieces.
    static QString likeTests(const QString& column, const QString& pattern);
    // 'MM/dd/yyyy hh:mm:ss' as a string literal.
    static QString dateLiteral(const QDateTime& dateTime);
    // The start and end of the application's current time period; false when there is none.
    static bool currentPeriod(QDateTime& start, QDateTime& end);

    // The second statement of a page: "SELECT " and its row count.
    static QString pageCountSql(int first, int last);
    // Splits a row's text into name, longitude and latitude; false unless it holds exactly three
    // parts.
    static bool splitRow(const QString& text, QString& name, double& longitude, double& latitude);
    // The number of pages of the rows to read.
    static int pageCount(int rows, int pageSize);
};
