// The project stream of a Piper layer: header, base block, query parameters,
// display settings, the site map, the area polygon, the classification and
// the settings and options of its diagrams. No item depends on the version.
#include "layers/chemistry/ZPiper.h"

#include "app/StreamRead.h"
#include "layers/wells/WellStream.h"

#include <QDataStream>

void ZPiper::write(QDataStream& out)
{
    writeHeader(out, QStringLiteral("1.00"));
    ZObjectData::write(out);
    out << qint32(m_DataType) << qint32(m_AreaChoice) << m_MinLongitude << m_MaxLongitude << m_MinLatitude
        << m_MaxLatitude << m_StartDate << m_EndDate << qint32(m_Layer) << qint32(m_LabelContent)
        << qint32(m_LabelDisplay) << m_ReservedFlag << m_PropertiesExpanded;
    out << quint32(m_KindShown.size());
    for (int shown : qAsConst(m_KindShown))
        out << qint32(shown);
    out << m_Sites << m_Area << m_Classification << m_SampleSettings;
    m_SingleSiteOptions.write(out);
    m_MultiSiteOptions.write(out);
}

void ZPiper::read(QDataStream& in)
{
    readHeader(in);
    ZObjectData::read(in);
    m_Pickable = true;
    m_DataType = WellStream::readInt(in);
    m_AreaChoice = WellStream::readInt(in);
    in >> m_MinLongitude >> m_MaxLongitude >> m_MinLatitude >> m_MaxLatitude >> m_StartDate >> m_EndDate;
    m_Layer = WellStream::readInt(in);
    m_LabelContent = WellStream::readInt(in);
    m_LabelDisplay = WellStream::readInt(in);
    in >> m_ReservedFlag >> m_PropertiesExpanded;
    StreamRead::list(in, m_KindShown, 4, [](QDataStream& stream, int& shown) { shown = WellStream::readInt(stream); });
    while (m_KindShown.size() < 2)
        m_KindShown.append(1);
    StreamRead::map(in, m_Sites);
    in >> m_Area >> m_Classification >> m_SampleSettings;
    m_SingleSiteOptions.read(in);
    m_MultiSiteOptions.read(in);
}
