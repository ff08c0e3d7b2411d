#pragma once

#include <QDateTime>
#include <QString>

// The SQL texts of the station selection on the station table (alias SWS): the county list, the
// start of every condition, the presence tests of flow and water-parameter data, the ID and name
// patterns, the counting statement and the first statement of one page of matching stations.
// Every text that comes from a person enters as a T-SQL string literal.
class SWStationQuery
{
public:
    SWStationQuery() = delete;

    // The counties holding stations the user may see: county id, then "<name>, <state>".
    static QString countySql();
    // " where  CoordinateSystemID > 0 ", the start of every condition.
    static QString baseCondition();
    // The extra table of the station-group filter.
    static QString stationGroupTables();
    // Presence of data; the time-limited forms take the bounds of the period.
    static QString flowCondition(bool inPeriod, const QDateTime& start, const QDateTime& end);
    static QString waterParameterCondition(bool inPeriod, const QDateTime& start, const QDateTime& end);
    static QString stationIDPatternCondition(const QString& pattern);
    static QString stationNamePatternCondition(const QString& pattern);

    static QString countSql(const QString& extraTables, const QString& condition);
    // The numbered rows first to last (1-based): station id, then name, longitude and latitude
    // joined by "~~".
    static QString pageSql(const QString& extraTables, const QString& condition, int first, int last);
};
