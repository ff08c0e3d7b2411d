// The stream form of the place list inside a place collection.
#include "layers/places/POIRecord.h"

#include "app/StreamRead.h"

namespace {
// The fewest bytes of a stored place: five doubles, three flags and three text lengths.
constexpr qint64 PoiRecordBytes = 5 * 8 + 3 + 3 * 4;
} // namespace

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
    StreamRead::list(in, places, PoiRecordBytes, [](QDataStream& stream, POIRecord& place) {
        stream >> place.m_Version >> place.m_On >> place.m_Longitude >> place.m_Latitude >> place.m_X >> place.m_Y
            >> place.m_Outside >> place.m_Drawn >> place.m_Name >> place.m_Address >> place.m_Comments;
    });
    return in;
}
