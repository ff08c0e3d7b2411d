#pragma once

#include <QDateTime>
#include <QString>

class QDataStream;

// One time period of the current project: a named date range. The service sends its bounds as
// milliseconds since 1900-01-01 00:00; both the date-times and the numbers as received are kept.
class ZTimePeriod
{
public:
    ZTimePeriod();
    virtual ~ZTimePeriod();

    // The cached form: version, id, name, start, end, and the two numbers as received.
    void write(QDataStream& out) const;
    void read(QDataStream& in);

    QString m_Version = QStringLiteral("1.0");
    int m_TimePeriodID = 0;
    QString m_Name;
    QDateTime m_StartDateTime;
    QDateTime m_EndDateTime;
    double m_StartMilliseconds = 0.0;   // StartDateTime as received
    double m_EndMilliseconds = 0.0;     // EndDateTime as received
};
