#include "layers/basemaps/AerialPhotoData.h"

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
