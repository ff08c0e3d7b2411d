#include "layers/grids/GridData.h"

#include "layers/grids/GridListReader.h"

#include <QDataStream>

GridData::GridData() = default;

GridData::~GridData() = default;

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
    readGridList(in, grid.cellSums);
    readGridList(in, grid.cellCounts);
    in >> grid.results;
    if (grid.version >= GridData::CurrentVersion - 1e-9)
        in >> grid.azimuth;
    grid.version = GridData::CurrentVersion;
    return in;
}
