#pragma once

#include "service/EntityData.h"

#include <QDataStream>
#include <QList>
#include <QString>

// One user place: its name, address and comments, where it lies (geographic
// and map coordinates of the same point) and whether it is switched on. The
// drawing keeps two run-time flags in it, which the stream carries along.
class POIRecord : public EntityData
{
public:
    double m_Version = 1.0;
    bool m_On = true;           // drawn, labelled and checked in the places table
    double m_Longitude = 0.0;   // degrees, WGS 84
    double m_Latitude = 0.0;
    double m_X = 0.0;           // map x and y, Mercator metres
    double m_Y = 0.0;
    bool m_Outside = false;     // outside the widened view at the last drawing
    bool m_Drawn = true;        // on, inside and given an icon at the last drawing
    QString m_Name;
    QString m_Address;
    QString m_Comments;
};

// The place list of a collection stream: the count, then every place. The
// reader empties the list first; a place that cannot be read whole empties it
// again and ends the reading.
QDataStream& operator<<(QDataStream& out, const QList<POIRecord>& places);
QDataStream& operator>>(QDataStream& in, QList<POIRecord>& places);
