#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

class NWISTimeSeries;

// The streaming reader of one WaterML reply of the USGS series services:
// a series per series element (element names compared without regard to
// case), its no-data value, and a record per value element in document
// order. A series takes the statistic code of the last series name of four
// parts, starting from the code the parse is given (the retrieval shares
// it between its replies).
class NWISWaterMLParser
{
public:
    NWISWaterMLParser(const QString& siteID, const QString& siteName, const QString& parameterCodes, int kind,
        const QString& statisticCode);
    NWISWaterMLParser(const NWISWaterMLParser&) = delete;
    NWISWaterMLParser& operator=(const NWISWaterMLParser&) = delete;
    // Deletes the series nobody took.
    ~NWISWaterMLParser();

    // Reads the body up to its end or its first error. Every few
    // milliseconds it asks keepGoing, and stops at once, answering false,
    // when that says no.
    bool parse(const QByteArray& body, const std::function<bool()>& keepGoing);
    // The series read, in document order, or one empty series (no
    // statistic code) when the body held none; the caller owns them.
    QList<NWISTimeSeries*> takeSeries();
    // The statistic code after the series read.
    const QString& statisticCode() const { return m_StatisticCode; }

    // The first 19 characters read as an ISO 8601 date-time, as written
    // (fractions and offsets after them are cut off); null when malformed.
    static QDateTime readDateTime(QStringView text);

private:
    void startSeries(const QStringRef& name);
    // readDateTime, remembering the times read: the statistics of one reply
    // repeat the same days, and each new local time costs a time-zone look-up.
    QDateTime recordTime(QStringView text);

    QString m_SiteID;
    QString m_SiteName;
    QString m_ParameterCodes;
    int m_Kind;
    QString m_StatisticCode;
    QList<NWISTimeSeries*> m_Series;
    QHash<qint64, QDateTime> m_Times;     // by seconds from the start of the calendar
};
