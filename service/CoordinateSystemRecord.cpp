/*
 * Streams a coordinate-system row to and from the cache; the four int fields pass through qint32,
 * and read takes the fields in exactly write's order.
 */
#include "service/CoordinateSystemRecord.h"

#include <QDataStream>

void CoordinateSystemRecord::write(QDataStream& out) const
{
    out << version << qint32(CoordinateSystemId) << qint32(ProjectionID) << qint32(DatumID) << qint32(ZoneNumber)
        << FalseEasting << FalseNorthing << Hemisphere << Description;
}

void CoordinateSystemRecord::read(QDataStream& in)
{
    qint32 id = 0, projection = 0, datum = 0, zone = 0;
    in >> version >> id >> projection >> datum >> zone >> FalseEasting >> FalseNorthing >> Hemisphere >> Description;
    CoordinateSystemId = id;
    ProjectionID = projection;
    DatumID = datum;
    ZoneNumber = zone;
}
