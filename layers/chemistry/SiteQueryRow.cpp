/*
 * Splits a tab-separated site row, reads longitude from column 2 and latitude from column 3, and
 * projects them to map coordinates. The row is accepted when that place lies in the area, or
 * anywhere when the area has under three vertices.
 */
#include "layers/chemistry/SiteQueryRow.h"

#include "app/XUtility.h"
#include "app/ZPolygon2D.h"

bool SiteQueryRow::read(const QString& row, const ZPolygon2D& area)
{
    columns = row.split(QLatin1Char('\t'));
    if (columns.size() < 4)
        return false;
    bool lonOk = false, latOk = false;
    longitude = columns.at(2).toDouble(&lonOk);
    latitude = columns.at(3).toDouble(&latOk);
    if (!lonOk || !latOk)
        return false;
    // A nonzero result means the position has no place on the map, so the row is rejected.
    if (XUtility::geodeticToMercator(latitude, longitude, QStringLiteral("WGE"), &x, &y, QStringLiteral("WGE")) != 0)
        return false;
    return area.m_Points.size() < 3 || XUtility::isPointInPolygon(area, ZPoint2D(x, y));
}
