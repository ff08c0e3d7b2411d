#pragma once

#include <QDateTime>
#include <QString>

// The SQL texts of the weather-station selection on the climate database's station table (alias
// SWS): the start of every condition, the presence tests of precipitation and snow-depth data, the
// ID and name patterns, the counting statement and the first statement of one page of matching
// stations. Every text that comes from a person enters as a T-SQL string literal.
class WeatherStationQuery
{
public:
    WeatherStationQuery() = delete;

    // " where " and "  1=1  ", the start of every condition.
    static QString baseCondition();
    // Presence of data of the precipitation types (1, 5, 7) or of snow depth (2); the time-limited
    // forms ask for a data range that overlaps the period.
    static QString precipitationCondition(bool inPeriod, const QDateTime& start, const QDateTime& end);
    static QString snowDepthCondition(bool inPeriod, const QDateTime& start, const QDateTime& end);
    static QString stationIDPatternCondition(const QString& pattern);
    static QString stationNamePatternCondition(const QString& pattern);

    static QString countSql(const QString& condition);
    // The numbered rows first to last (1-based): station id, then name, longitude and latitude
    // joined by "~~".
    static QString pageSql(const QString& condition, int first, int last);
};
