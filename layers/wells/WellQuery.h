#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The SQL texts of the well selection: pieces of the condition on the well
// tables (w Well, ws WellSite, wa WellAlias), the counting statement and the
// statements of one page of matching wells. Every text that comes from a
// person or a list enters as a T-SQL string literal.
class WellQuery
{
public:
    WellQuery() = delete;

    // The start of every condition: the join of wells and their sites.
    static QString baseCondition();
    // " and <field> IN ('v1', 'v2') "; with no value " and <field> IN ('') ",
    // which matches nothing.
    static QString inCondition(const QString& fieldName, const QStringList& values);
    // The box in degrees, each bound with nine decimals.
    static QString areaCondition(double lonMin, double lonMax, double latMin, double latMax);
    // The pieces of a pattern: simplified, "*" made "%", split at every comma
    // or white-space character with empty pieces kept.
    static QStringList patternPieces(const QString& pattern);
    // "(<column> like 'p1' OR <column> like 'p2' ) " over the pieces.
    static QString likeTests(const QString& column, const QString& pattern);
    static QString wellIDPatternCondition(const QString& pattern);
    static QString wellNamePatternCondition(const QString& pattern);
    // The alias test; the source test only with a source id.
    static QString aliasPatternCondition(const QString& pattern, const QString& aliasSourceID);
    // The extra table of the alias test.
    static QString aliasTables();

    // Presence of data; the time-limited forms take the bounds of the period.
    static QString geophysicalCondition();
    static QString lithologyCondition();
    static QString waterLevelCondition(bool inPeriod, const QDateTime& start, const QDateTime& end);
    static QString productionCondition(bool inPeriod, const QDateTime& start, const QDateTime& end);
    static QString qualityCondition(bool inPeriod, const QDateTime& start, const QDateTime& end);

    static QString countSql(const QString& extraTables, const QString& condition);
    // The numbered rows first to last (1-based): well id, then name, longitude
    // and latitude joined by "~~".
    static QString pageSql(const QString& extraTables, const QString& condition, int first, int last);
    // The second statement of a page: "SELECT " and its row count.
    static QString pageCountSql(int first, int last);
    // Splits a row's text into name, longitude and latitude; false unless it
    // holds exactly three parts.
    static bool splitRow(const QString& text, QString& name, double& longitude, double& latitude);
    // The number of pages of the rows to read.
    static int pageCount(int rows, int pageSize);

    static QString dateText(const QDateTime& dateTime);
};
