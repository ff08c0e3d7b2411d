// The weather-station selection dialog's filters and their block of the collection stream.
#include "layers/weather/WeatherStationFiltrationOptions.h"

#include "app/StreamRead.h"
#include "layers/wells/WellStream.h"

#include <QDataStream>

// Writes fields in the same order that read takes them.
void WeatherStationFiltrationOptions::write(QDataStream& out)
{
    // Every write stamps "1.07", even when a block read earlier carried another version.
    m_Version = QStringLiteral("1.07");
    out << m_Version;
    for (int filter : m_Filter)
        out << qint32(filter);
    // Both switches are written as 32-bit ints, matching readInt in read.
    out << m_StationIDPattern << m_StationNamePattern << qint32(m_AutoApply) << qint32(m_AreaActive) << m_Area
        << m_Networks;
}

void WeatherStationFiltrationOptions::read(QDataStream& in)
{
    in >> m_Version;
    // Exactly FilterCount ints are read, one per slot, with no count in the stream.
    for (int& filter : m_Filter)
        filter = WellStream::readInt(in);
    in >> m_StationIDPattern >> m_StationNamePattern;
    m_AutoApply = WellStream::readInt(in);
    m_AreaActive = WellStream::readInt(in);
    in >> m_Area;
    // The network list is read last, as it is written.
    StreamRead::list(in, m_Networks);
}
