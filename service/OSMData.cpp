/*
 * Writes and reads the cached form of a tile source. For older record versions, the reader stops
 * after uid.
 */
#include "service/OSMData.h"

#include <QDataStream>

OSMData::OSMData() = default;

OSMData::~OSMData() = default;

void OSMData::write(QDataStream& out) const
{
    // Always writes version 1.2 with every field, whatever m_Version holds.
    out << QStringLiteral("1.2") << name << URL << comments << qint32(minZoomLevel) << qint32(maxZoomLevel)
        << qint32(Layer) << qint32(Opacity) << qint32(DefaultOn) << qint32(Selected) << uid << qint32(OSMTypeID)
        << CacheMap;
}

void OSMData::read(QDataStream& in)
{
    qint32 values[6] = {};
    in >> m_Version >> name >> URL >> comments;
    for (qint32& value : values)
        in >> value;
    minZoomLevel = values[0];
    maxZoomLevel = values[1];
    Layer = values[2];
    Opacity = values[3];
    DefaultOn = values[4];
    Selected = values[5];
    in >> uid;
    // m_Version keeps the version that was read; a 1.0 record, for example, leaves OSMTypeID and
    // CacheMap at their current values.
    const double version = m_Version.toDouble();
    if (version >= 1.1) {
        qint32 type = 0;
        in >> type;
        OSMTypeID = type;
    }
    if (version >= 1.2)
        in >> CacheMap;
}
