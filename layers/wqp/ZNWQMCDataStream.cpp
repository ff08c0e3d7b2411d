// The stream of a Water Quality Portal site collection in a project file:
// header, base block, search settings, chart options, display settings
// and the sites. The downloaded results are not stored.
#include "layers/wqp/ZNWQMCData.h"

#include "app/StreamRead.h"

#include <QDataStream>

void ZNWQMCData::write(QDataStream& out)
{
    writeHeader(out, QStringLiteral("1.00"));
    ZObjectData::write(out);
    m_FiltrationOptions.write(out);
    m_ChartOptions.write(out);
    out << qint32(m_SymbolSize) << m_SiteTypeVisible << qint32(m_SpareInt) << qint32(m_SymbolType)
        << qint32(m_Layer) << m_GeneralSectionOpen << m_SiteDataSectionOpen << qint32(m_LabelField)
        << qint32(m_LabelMode);
    NWQMCSiteMapStream::write(out, m_Sites);
}

void ZNWQMCData::read(QDataStream& in)
{
    // One layout for every version; nothing after a stream error is taken.
    readHeader(in);
    ZObjectData::read(in);
    if (in.status() != QDataStream::Ok || !m_FiltrationOptions.read(in))
        return;
    m_ChartOptions.read(in);
    qint32 symbolSize = 0;
    in >> symbolSize;
    if (in.status() != QDataStream::Ok)
        return;
    m_SymbolSize = symbolSize;

    QList<bool> visible;
    StreamRead::list(in, visible);
    qint32 spare = 0;
    qint32 symbolType = 0;
    qint32 layer = 0;
    bool generalOpen = true;
    bool siteDataOpen = true;
    qint32 labelField = 0;
    qint32 labelMode = 0;
    in >> spare >> symbolType >> layer >> generalOpen >> siteDataOpen >> labelField >> labelMode;
    if (in.status() != QDataStream::Ok)
        return;
    m_SiteTypeVisible = visible;
    m_SpareInt = spare;
    m_SymbolType = symbolType;
    m_Layer = layer;
    m_GeneralSectionOpen = generalOpen;
    m_SiteDataSectionOpen = siteDataOpen;
    m_LabelField = labelField;
    m_LabelMode = labelMode;

    m_Sites.clear();
    m_SiteTypesPresent.clear();
    QStringList types;
    NWQMCSiteMapStream::read(in, m_Sites, &types);
    for (const QString& type : qAsConst(types)) {
        const int index = siteTypeIndex(type);
        if (!m_SiteTypesPresent.contains(index))
            m_SiteTypesPresent.append(index);
    }
    // A code list that grew since the file was saved: its new types are on.
    const int typeCount = siteTypeCount();
    while (m_SiteTypeVisible.size() < typeCount)
        m_SiteTypeVisible.append(true);
}
