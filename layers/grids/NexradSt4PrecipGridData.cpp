// The NEXRAD Stage IV raster record: its grid block and its copy to and from the gridded-map record.
#include "layers/grids/NexradSt4PrecipGridData.h"

#include "app/StreamRead.h"
#include "layers/grids/GridData.h"

NexradSt4PrecipGridData::NexradSt4PrecipGridData() = default;

NexradSt4PrecipGridData::NexradSt4PrecipGridData(const GridData& grid)
    : version(grid.version)
    , xllcorner(grid.xllcorner)
    , yllcorner(grid.yllcorner)
    , cellsize(grid.cellsize)
    , ncols(grid.ncols)
    , nrows(grid.nrows)
    , nodata(grid.nodata)
    , sumOfCellValues(grid.sumOfCellValues)
    , numberOfCellValues(grid.numberOfCellValues)
    , minValue(grid.minValue)
    , maxValue(grid.maxValue)
    , unitID(grid.unitID)
    , unitAbbreviation(grid.unitAbbreviation)
    , unitMultiplier(grid.unitMultiplier)
    , cellSums(grid.cellSums)
    , cellCounts(grid.cellCounts)
{
    for (const GridResult& step : grid.results)
        results.append(NexradSt4PrecipGridResult(step));
}

NexradSt4PrecipGridData::~NexradSt4PrecipGridData() = default;

void NexradSt4PrecipGridData::copyTo(GridData& grid) const
{
    grid.version = version;
    grid.xllcorner = xllcorner;
    grid.yllcorner = yllcorner;
    grid.cellsize = cellsize;
    grid.ncols = ncols;
    grid.nrows = nrows;
    grid.nodata = nodata;
    grid.sumOfCellValues = sumOfCellValues;
    grid.numberOfCellValues = numberOfCellValues;
    grid.minValue = minValue;
    grid.maxValue = maxValue;
    grid.unitID = unitID;
    grid.unitAbbreviation = unitAbbreviation;
    grid.unitMultiplier = unitMultiplier;
    grid.cellSums = cellSums;
    grid.cellCounts = cellCounts;
    grid.results.clear();
    for (const NexradSt4PrecipGridResult& step : results)
        grid.results.append(step);
}

QDataStream& operator<<(QDataStream& out, const NexradSt4PrecipGridData& grid)
{
    out << 1.0 << grid.xllcorner << grid.yllcorner << grid.cellsize << grid.ncols << grid.nrows << grid.nodata
        << grid.sumOfCellValues << grid.numberOfCellValues << grid.minValue << grid.maxValue << grid.unitID
        << grid.unitAbbreviation << grid.unitMultiplier << grid.cellSums << grid.cellCounts << grid.results;
    return out;
}

QDataStream& operator>>(QDataStream& in, NexradSt4PrecipGridData& grid)
{
    in >> grid.version >> grid.xllcorner >> grid.yllcorner >> grid.cellsize >> grid.ncols >> grid.nrows >> grid.nodata
        >> grid.sumOfCellValues >> grid.numberOfCellValues >> grid.minValue >> grid.maxValue >> grid.unitID
        >> grid.unitAbbreviation >> grid.unitMultiplier;
    if (in.status() == QDataStream::Ok && !GridData::windowFits(grid.ncols, grid.nrows))
        in.setStatus(QDataStream::ReadCorruptData);
    StreamRead::list(in, grid.cellSums);
    StreamRead::list(in, grid.cellCounts);
    in >> grid.results;
    return in;
}
