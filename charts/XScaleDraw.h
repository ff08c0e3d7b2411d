#pragma once

#include <QDateTime>

#include <qwt_scale_draw.h>

// Scale draw of the time axis of the time-series charts: a scale value is a
// number of seconds since the reference date-time, labelled as a date
// ("MM/dd/yyyy", format 0 and any other) or a time of day ("hh:mm:ss",
// format 1).
class XScaleDraw : public QwtScaleDraw
{
public:
    XScaleDraw(const QDateTime& refDateTime, int format);

    QwtText label(double value) const override;

    // Both setters drop the cached labels, so that the axis draws the new ones.
    void setRefDateTime(const QDateTime& refDateTime);
    void setFormat(int format);
    QDateTime refDateTime() const { return m_RefDateTime; }
    int format() const { return m_Format; }

private:
    QDateTime m_RefDateTime;    // the date-time of the value 0
    int m_Format;               // 0 date labels, 1 time labels
};
