// The geometric questions of an aerial tile store: the view in the mosaic's
// coordinate system, and whether a tile meets a rectangle or the view.
#include "layers/basemaps/ZTiledMapData.h"

#include "app/GAppData.h"
#include "app/LoadingScope.h"
#include "app/XUtility.h"
#include "layers/basemaps/TileViewExtent.h"
#include "service/AerialPhotoData.h"
#include "service/CoordinateSystemRecord.h"

namespace {
// Datum name passed as the source datum of every conversion below.
const QString MapDatum = QStringLiteral("WGE");

// One map point into a system of the given projection kind, in place.
bool mapPointToSystem(int kind, const QString& datum, double& x, double& y)
{
    // The outputs start as the inputs, so a failed conversion leaves the point unchanged.
    double outX = x;
    double outY = y;
    int status = 0;
    // Projection kinds 1, 2 and 3 select a conversion; any other kind leaves the point as it is
    // and reports success.
    switch (kind) {
    case 1: {
        int zone = 0;
        QString hemisphere;
        status = XUtility::mercatorToUTM(x, y, MapDatum, &outX, &outY, &zone, &hemisphere, datum);
        break;
    }
    case 2:
        status = XUtility::mercatorToEquidistantCylindrical(x, y, MapDatum, &outX, &outY, datum);
        break;
    case 3:
        // The outputs are passed in the order y, x, unlike the two cases above.
        status = XUtility::mercatorToGeodetic(x, y, MapDatum, &outY, &outX, datum);
        break;
    default:
        return true;
    }
    if (status != 0)
        return false;
    x = outX;
    y = outY;
    return true;
}
}

bool ZTiledMapData::ToPhotoCoordinates(double& x1, double& y1, double& x2, double& y2) const
{
    // With no application, the points stay unconverted and count as converted.
    if (!g_AppData)
        return true;
    const CoordinateSystemRecord* system = nullptr;
    for (const CoordinateSystemRecord* candidate : g_AppData->m_DBCoordinateSystemTable.m_CoordinateSystems) {
        if (candidate && candidate->CoordinateSystemId == Photo->CoordinateSystemId) {
            system = candidate;
            break;
        }
    }
    if (!system)
        return true;
    // An unknown datum id gives an empty name, which is passed on as it is.
    const QString datum = g_AppData->m_DBHorizontalDatumList.m_IDToName.value(QString::number(system->DatumID));
    // Both points are converted even when the first fails; the result is true only when both
    // succeed.
    const bool first = mapPointToSystem(system->ProjectionID, datum, x1, y1);
    const bool second = mapPointToSystem(system->ProjectionID, datum, x2, y2);
    return first && second;
}

bool ZTiledMapData::TileIntersects(int level, int tileNumber, double xmin, double ymin, double xmax,
    double ymax) const
{
    double tileXMin = 0.0;
    double tileYMin = 0.0;
    double tileXMax = 0.0;
    double tileYMax = 0.0;
    Photo->GetTileExtent(level, tileNumber, tileXMin, tileYMin, tileXMax, tileYMax);
    // Apart only when one rectangle lies wholly beyond the other on some side, so touching edges
    // count.
    return !(tileXMin > xmax || tileYMin > ymax || xmin > tileXMax || ymin > tileYMax);
}

bool ZTiledMapData::IsTileVisible(int level, int tileNumber) const
{
    if (!g_AppData)
        return false;
    const LoadingScope loading;
    TileViewExtent view = TileViewExtent::current();
    // Each widening reads the value already moved: xmin drops by half the width w, then xmax grows
    // by half of the new width 1.5w, that is 0.75w; a view of 0..100 becomes -50..175, and y works
    // the same way.
    view.xmin -= 0.5 * (view.xmax - view.xmin);
    view.xmax += 0.5 * (view.xmax - view.xmin);
    view.ymin -= 0.5 * (view.ymax - view.ymin);
    view.ymax += 0.5 * (view.ymax - view.ymin);
    // A view that cannot be converted makes every tile invisible.
    if (!ToPhotoCoordinates(view.xmin, view.ymin, view.xmax, view.ymax))
        return false;
    // Cheap rejection against the whole mosaic before the extent of the single tile is computed.
    if (Photo->XLL > view.xmax || view.xmin > Photo->XUR || Photo->YLL > view.ymax || view.ymin > Photo->YUR)
        return false;
    return TileIntersects(level, tileNumber, view.xmin, view.ymin, view.xmax, view.ymax);
}
