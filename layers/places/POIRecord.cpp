// The stream form of the place list inside a place collection.
#include "layers/places/POIRecord.h"

QDataStream& operator<<(QDataStream& out, const QList<POIRecord>& places)
{
    out << quint32(places.size());
    for (const POIRecord& place : places) {
        out << 1.0 << place.m_On << place.m_Longitude << place.m_Latitude << place.m_X << place.m_Y
            << place.m_Outside << place.m_Drawn << place.m_Name << place.m_Address << place.m_Comments;
    }
    return out;
}

QDataStream& operator>>(QDataStream& in, QList<POIRecord>& places)
{
    places.clear();
    quint32 count = 0;
    in >> count;
    // The count comes from the file: places are appended as they are read,
    // never reserved on its word.
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        POIRecord place;
        in >> place.m_Version >> place.m_On >> place.m_Longitude >> place.m_Latitude >> place.m_X >> place.m_Y
            >> place.m_Outside >> place.m_Drawn >> place.m_Name >> place.m_Address >> place.m_Comments;
        if (in.status() != QDataStream::Ok)
            break;
        places.append(place);
    }
    if (in.status() != QDataStream::Ok)
        places.clear();
    return in;
}
