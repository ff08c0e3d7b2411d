// The station selection dialog's choices as a station collection saves them: the writer of block
// "1.07" and the reader of every block back to "1.00".
#include "layers/surfacewater/SWStationFiltrationOptions.h"

#include "app/StreamRead.h"
#include "layers/wells/WellStream.h"

#include <QDataStream>

SWStationFiltrationOptions::~SWStationFiltrationOptions() = default;

void SWStationFiltrationOptions::write(QDataStream& out)
{
    // The version is set before writing, so m_Version names the block just written; read takes the
    // fields back in exactly this order.
    m_Version = QStringLiteral("1.07");
    out << m_Version;
    for (int value : { m_StationTypeActive, m_StationGroupActive, m_CountyActive, m_Reserved1, m_Reserved2,
             m_FlowDataActive, m_WaterParameterDataActive, m_FlowCurrentPeriodOnly,
             m_WaterParameterCurrentPeriodOnly, m_StationIDPatternActive, m_StationNamePatternActive })
        out << qint32(value);
    out << m_StationIDPattern << m_StationNamePattern << qint32(m_AutoApply);
    out << m_StationTypes << m_StationGroups << m_Counties << m_ValueList4 << m_ValueList5;
    // The area flag, the reserved ints and the area follow the value lists in the order that the
    // version checks in read expect.
    out << qint32(m_AreaActive) << qint32(m_Reserved3) << m_Area << qint32(m_Reserved4);
    out << qint32(m_AccessModeActive) << m_AccessModes;
}

void SWStationFiltrationOptions::read(QDataStream& in)
{
    in >> m_Version;
    const double version = m_Version.toDouble();
    for (int* field : { &m_StationTypeActive, &m_StationGroupActive, &m_CountyActive, &m_Reserved1, &m_Reserved2,
             &m_FlowDataActive, &m_WaterParameterDataActive, &m_FlowCurrentPeriodOnly,
             &m_WaterParameterCurrentPeriodOnly, &m_StationIDPatternActive, &m_StationNamePatternActive })
        *field = WellStream::readInt(in);
    in >> m_StationIDPattern >> m_StationNamePattern;
    m_AutoApply = WellStream::readInt(in);
    for (QStringList* list : { &m_StationTypes, &m_StationGroups, &m_Counties, &m_ValueList4, &m_ValueList5 })
        StreamRead::list(in, *list);
    // Each later version only appends fields: 1.01 adds the area flag and a reserved int, 1.02 the
    // area, 1.03 another reserved int and 1.07 the access modes. A "1.05" block therefore reads
    // through m_Reserved4 and keeps the access-mode defaults.
    if (version >= 1.01) {
        m_AreaActive = WellStream::readInt(in);
        m_Reserved3 = WellStream::readInt(in);
    }
    if (version >= 1.02)
        in >> m_Area;
    if (version >= 1.03)
        m_Reserved4 = WellStream::readInt(in);
    if (version >= 1.07) {
        m_AccessModeActive = WellStream::readInt(in);
        StreamRead::list(in, m_AccessModes);
    }
}
