#pragma once

#include <QString>
#include <QStringList>

class ZPolygon2D;

// One row of a chemistry layer's site query, "id<TAB>name<TAB>longitude<TAB>latitude", with its
// place on the map.
struct SiteQueryRow
{
    QStringList columns;
    double longitude = 0.0;
    double latitude = 0.0;
    double x = 0.0;             // map coordinates
    double y = 0.0;

    // False when the row is short, its position does not read or has no place on the map, or the
    // place lies outside an area of three or more vertices.
    bool read(const QString& row, const ZPolygon2D& area);
};
