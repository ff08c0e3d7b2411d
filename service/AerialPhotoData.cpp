// The pyramid arithmetic of an aerial-photo mosaic: tile grids per level,
// global tile numbers, tile rectangles and the level that suits the view.
#include "service/AerialPhotoData.h"

#include "app/GAppData.h"
#include "app/XUtility.h"

#include <cmath>
#include <limits>

namespace {
// A grid dimension as an int, or -1 when it is not a finite count that
// fits.
int gridCount(double value)
{
    if (!std::isfinite(value) || value < 0.0 || value > std::numeric_limits<int>::max())
        return -1;
    return static_cast<int>(value);
}
}

AerialPhotoData::~AerialPhotoData() = default;

int AerialPhotoData::GetNumberofResolutionLevels() const
{
    // The count comes from the service as a double: keep its truncation
    // inside the int range.
    if (std::isnan(NumberOfResolutionLevels))
        return 0;
    if (NumberOfResolutionLevels > 100.0)
        XUtility::storeRunTimeLog(QStringLiteral("Error occured in AerialPhotoData::GetNumberofResolutionLevels: "
                                                 "NumberOfResolutionLevels > 100 : ")
                + Name,
            true, false);
    if (NumberOfResolutionLevels >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (NumberOfResolutionLevels <= std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(NumberOfResolutionLevels);
}

int AerialPhotoData::GetLevelGrid(int level, int& columns, int& rows) const
{
    const double width = std::fabs(XUR - XLL);
    const double height = std::fabs(YUR - YLL);
    const int r = gridCount(std::ceil(std::sqrt(std::pow(LevelBase, static_cast<double>(level) + 2.0) * height / width)));
    const int c = r > 0 ? gridCount(std::ceil(width / (height / r))) : -1;
    if (r <= 0 || c <= 0 || static_cast<qint64>(r) * c > std::numeric_limits<int>::max()) {
        columns = 0;
        rows = 0;
        return 0;
    }
    columns = c;
    rows = r;
    return c * r;
}

void AerialPhotoData::ComputeResolutionLevels()
{
    LevelOffsets.clear();
    const qint64 levels = GetNumberofResolutionLevels();
    qint64 offset = 0;
    for (qint64 level = 0; level <= levels; ++level) {
        LevelOffsets.append(static_cast<int>(offset));
        offset += GetLevelGrid(static_cast<int>(level), Columns, Rows);
        // Tile numbers are ints: levels beyond that range get no tiles.
        offset = qMin<qint64>(offset, std::numeric_limits<int>::max());
    }
}

void AerialPhotoData::GetTileExtent(int level, int tileNumber, double& xmin, double& ymin, double& xmax,
    double& ymax) const
{
    int columns = 0;
    int rows = 0;
    GetLevelGrid(level, columns, rows);
    if (columns <= 0 || rows <= 0 || level < 0 || level >= LevelOffsets.size()) {
        // No such tile: an empty rectangle at the north-west corner.
        xmin = xmax = XLL;
        ymin = ymax = YUR;
        return;
    }
    const int local = tileNumber - LevelOffsets.at(level);
    const int column = local % columns;
    const int row = local / columns;
    const double tileWidth = (XUR - XLL) / columns;
    const double tileHeight = (YUR - YLL) / rows;
    xmin = XLL + column * tileWidth;
    xmax = xmin + tileWidth;
    ymax = YUR - row * tileHeight;
    ymin = ymax - tileHeight;
}

double AerialPhotoData::GetMapArea() const
{
    double x1 = XLL;
    double y1 = YLL;
    double x2 = XUR;
    double y2 = YUR;
    if (XUtility::toMapCoordinates(CoordinateSystemId, &x1, &y1, false) != 0
        || XUtility::toMapCoordinates(CoordinateSystemId, &x2, &y2, false) != 0)
        return 0.0;
    return std::fabs(x2 - x1) * std::fabs(y2 - y1);
}

int AerialPhotoData::SelectResolutionLevel() const
{
    if (!g_AppData)
        return -1;
    double xmin = 0.0;
    double ymin = 0.0;
    double xmax = 0.0;
    double ymax = 0.0;
    g_AppData->GetViewExtent(&xmin, &ymin, &xmax, &ymax, true);
    const double viewArea = std::fabs(xmax - xmin) * std::fabs(ymax - ymin);
    const double mapArea = GetMapArea();
    // A mosaic without area has nothing to show.
    if (mapArea <= 0.0 || viewArea > mapArea * g_AppData->m_AerialPhotoAreaRatio)
        return -1;
    const double width = std::fabs(XUR - XLL);
    const double height = std::fabs(YUR - YLL);
    for (int level = GetNumberofResolutionLevels() - 1; level >= 0; --level) {
        int columns = 0;
        int rows = 0;
        if (GetLevelGrid(level, columns, rows) <= 0)
            continue;
        const double tileHeight = height / rows;
        const double tileWidth = width / std::ceil(width / tileHeight);
        if (tileWidth * 18.0 * tileHeight > viewArea)
            return level;
    }
    return 0;
}
