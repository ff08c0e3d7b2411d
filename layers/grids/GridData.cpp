#include "layers/grids/GridData.h"

#include "app/StreamRead.h"

#include <QDataStream>

GridData::GridData() = default;

GridData::~GridData() = default;

bool GridData::windowFits(qint32 ncols, qint32 nrows)
{
    return ncols >= 0 && nrows >= 0 && ncols <= MaxCells && nrows <= MaxCells && qint64(ncols) * nrows <= MaxCells;
}

double GridData::effectiveMultiplier() const
{
    return unitMultiplier == 0.0 ? 1.0 : unitMultiplier;
}

QDataStream& operator<<(QDataStream& out, const GridData& grid)
{
    out << GridData::CurrentVersion << grid.xllcorner << grid.yllcorner << grid.cellsize << grid.ncols << grid.nrows
        << grid.nodata << grid.sumOfCellValues << grid.numberOfCellValues << grid.minValue << grid.maxValue
        << grid.unitID << grid.unitAbbreviation << grid.unitMultiplier << grid.cellSums << grid.cellCounts
        << grid.results << grid.azimuth;
    return out;
}

QDataStream& operator>>(QDataStream& in, GridData& grid)
{
    in >> grid.version >> grid.xllcorner >> grid.yllcorner >> grid.cellsize >> grid.ncols >> grid.nrows >> grid.nodata
        >> grid.sumOfCellValues >> grid.numberOfCellValues >> grid.minValue >> grid.maxValue >> grid.unitID
        >> grid.unitAbbreviation >> grid.unitMultiplier;
    // The window's cells are no count of stored bytes: a damaged size would have them built all the same.
    if (in.status() == QDataStream::Ok && !GridData::windowFits(grid.ncols, grid.nrows))
        in.setStatus(QDataStream::ReadCorruptData);
    StreamRead::list(in, grid.cellSums);
    StreamRead::list(in, grid.cellCounts);
    in >> grid.results;
    if (grid.version >= GridData::CurrentVersion - 1e-9)
        in >> grid.azimuth;
    grid.version = GridData::CurrentVersion;
    return in;
}
