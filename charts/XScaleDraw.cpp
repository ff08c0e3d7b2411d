#include "charts/XScaleDraw.h"

XScaleDraw::XScaleDraw(const QDateTime& refDateTime, int format)
    : m_RefDateTime(refDateTime)
    , m_Format(format)
{
}

QwtText XScaleDraw::label(double value) const
{
    // Whole days first, then the remaining whole seconds, both truncated
    // toward zero: -1 is one second before the reference.
    const qint64 days = static_cast<qint64>(value / 86400.0);
    const qint64 seconds = static_cast<qint64>(value - static_cast<double>(days) * 86400.0);
    const QDateTime dateTime = m_RefDateTime.addDays(days).addSecs(seconds);
    const QString pattern = m_Format == 1 ? QStringLiteral("hh:mm:ss") : QStringLiteral("MM/dd/yyyy");
    return QwtText(dateTime.toString(pattern));
}

void XScaleDraw::setRefDateTime(const QDateTime& refDateTime)
{
    m_RefDateTime = refDateTime;
    invalidateCache();
}

void XScaleDraw::setFormat(int format)
{
    m_Format = format;
    invalidateCache();
}
