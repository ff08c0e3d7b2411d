#include "layers/basemaps/OSMTile.h"

#include "app/XUtility.h"
#include "layers/basemaps/ZOSM.h"

#include <vtkImageData.h>

OSMTile::OSMTile(ZOSM* map, int x, int y, int zoom, const QString& quadkey)
    : m_X(x)
    , m_Y(y)
    , m_Zoom(zoom)
    , m_Quadkey(quadkey)
    , m_Map(map)
    , m_Image(vtkImageData::New())
{
    // South-west: the west edge of the column and the north edge of the row
    // below; north-east: the west edge of the next column and the north edge
    // of the row.
    const QString datum = QStringLiteral("WGE");
    XUtility::geodeticToMercator(map->tileYToLatitude(y + 1, zoom), map->tileXToLongitude(x, zoom), datum, &m_West,
        &m_South, datum);
    XUtility::geodeticToMercator(map->tileYToLatitude(y, zoom), map->tileXToLongitude(x + 1, zoom), datum, &m_East,
        &m_North, datum);
}

OSMTile::~OSMTile()
{
    m_Image->Delete();
}
