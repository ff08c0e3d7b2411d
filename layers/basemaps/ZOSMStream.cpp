// The block of a web base map in a project file. It is written as "1.05";
// older blocks are read by their version, and a map the server lists takes
// the server's current template (and credits, and for blocks before 1.04
// its zoom range) in place of the stored ones.
#include "layers/basemaps/ZOSM.h"

#include "app/GAppData.h"
#include "service/OSMData.h"

const OSMData* ZOSM::projectRecord(const QString& uid)
{
    if (!g_AppData || uid.isEmpty())
        return nullptr;
    for (const OSMData* record : qAsConst(g_AppData->m_DBOpenStreetMapTable.m_BaseMaps)) {
        if (record && record->uid == uid)
            return record;
    }
    return nullptr;
}

void ZOSM::write(QDataStream& out)
{
    m_ObjectType = QString::fromLatin1(TypeKey);
    writeHeader(out, QString::fromLatin1(StreamVersion));
    out << m_UID << qint32(m_Layer) << m_UrlTemplate << qint32(m_MinZoom) << qint32(m_MaxZoom) << m_Comments
        << m_LastUpdateCheck;
    ZObjectData::write(out);
}

void ZOSM::read(QDataStream& in)
{
    m_ObjectType = QString::fromLatin1(TypeKey);
    readHeader(in);
    const double version = m_Version.toDouble();
    qint32 minZoom = m_MinZoom, maxZoom = m_MaxZoom, layer = m_Layer;
    // The zoom range is no count of stored bytes: a damaged level would have the map walk every level
    // down to it.
    const auto readZoomRange = [&]() {
        in >> minZoom >> maxZoom;
        if (in.status() == QDataStream::Ok
            && (minZoom < 0 || minZoom > MaxZoomLevel || maxZoom < 0 || maxZoom > MaxZoomLevel))
            in.setStatus(QDataStream::ReadCorruptData);
    };
    QString unused;
    if (version <= 1.0) {
        in >> unused >> m_UrlTemplate >> unused;
        readZoomRange();
    }
    in >> m_UID;
    if (version >= 1.02)
        in >> layer;
    const OSMData* listed = projectRecord(m_UID);
    if (version >= 1.04) {
        in >> m_UrlTemplate;
        readZoomRange();
        in >> m_Comments;
        if (listed) {
            m_UrlTemplate = listed->URL;
            m_Comments = listed->comments;
        }
    } else if (m_UID.isEmpty()) {
        if (version >= 1.03) {
            in >> m_UrlTemplate;
            readZoomRange();
            in >> m_Comments;
        }
    } else if (listed) {
        m_UrlTemplate = listed->URL;
        minZoom = listed->minZoomLevel;
        maxZoom = listed->maxZoomLevel;
        m_Comments = listed->comments;
    }
    if (version >= 1.05)
        in >> m_LastUpdateCheck;
    m_MinZoom = minZoom;
    m_MaxZoom = maxZoom;
    m_Layer = layer;
    normalizeUrlTemplate();
    ZObjectData::read(in);
}
