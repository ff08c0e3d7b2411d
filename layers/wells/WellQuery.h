#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The SQL texts of the well selection: pieces of the condition on the well
// tables (w Well, ws WellSite, wa WellAlias), the counting statement and the
// first statement of one page of matching wells. Every text that comes from a
// person or a list enters as a T-SQL string literal (the pieces shared with
// the station selection are SiteQuery's).
class WellQuery
{
public:
    WellQuery() = delete;

    // The start of every condition: the join of wells and their sites.
    static QString baseCondition();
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
};
