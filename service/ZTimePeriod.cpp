/*
 * Streams a time period as its version, id, name, both date-times and both millisecond numbers,
 * and reads them back in the same order, with the id passing through qint32.
 */
#include "service/ZTimePeriod.h"

#include <QDataStream>

ZTimePeriod::ZTimePeriod() = default;

ZTimePeriod::~ZTimePeriod() = default;

void ZTimePeriod::write(QDataStream& out) const
{
    out << m_Version << qint32(m_TimePeriodID) << m_Name << m_StartDateTime << m_EndDateTime << m_StartMilliseconds
        << m_EndMilliseconds;
}

void ZTimePeriod::read(QDataStream& in)
{
    qint32 id = 0;
    in >> m_Version >> id >> m_Name >> m_StartDateTime >> m_EndDateTime >> m_StartMilliseconds >> m_EndMilliseconds;
    m_TimePeriodID = id;
}
