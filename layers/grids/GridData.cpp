/*
 * Checks a grid window's size and streams the grid record, wrapping the fields written by
 * writeFields with the steps and the azimuth.
 */
#include "layers/grids/GridData.h"

#include <QDataStream>

GridData::GridData()
    : GridRecord(CurrentVersion)
{
}

GridData::~GridData() = default;

bool GridData::windowFits(qint32 ncols, qint32 nrows)
{
    // Each side is checked before the product, which is taken in 64 bits; a 10000 by 10000 window
    // gives 100000000 cells and fails.
    return ncols >= 0 && nrows >= 0 && ncols <= MaxCells && nrows <= MaxCells && qint64(ncols) * nrows <= MaxCells;
}

double GridData::effectiveMultiplier() const
{
    return unitMultiplier == 0.0 ? 1.0 : unitMultiplier;
}

QDataStream& operator<<(QDataStream& out, const GridData& grid)
{
    out << GridData::CurrentVersion;
    grid.writeFields(out);
    out << grid.results << grid.azimuth;
    return out;
}

QDataStream& operator>>(QDataStream& in, GridData& grid)
{
    grid.readFields(in);
    in >> grid.results;
    if (grid.version >= GridData::CurrentVersion - 1e-9)
        in >> grid.azimuth;
    grid.version = GridData::CurrentVersion;
    return in;
}
