// The shared part of the raster records' grid block.
#include "layers/grids/GridRecord.h"

#include "app/StreamRead.h"
#include "layers/grids/GridData.h"

#include <QDataStream>

void GridRecord::writeFields(QDataStream& out) const
{
    out << xllcorner << yllcorner << cellsize << ncols << nrows << nodata << sumOfCellValues << numberOfCellValues
        << minValue << maxValue << unitID << unitAbbreviation << unitMultiplier << cellSums << cellCounts;
}

void GridRecord::readFields(QDataStream& in)
{
    in >> version >> xllcorner >> yllcorner >> cellsize >> ncols >> nrows >> nodata >> sumOfCellValues
        >> numberOfCellValues >> minValue >> maxValue >> unitID >> unitAbbreviation >> unitMultiplier;
    // The window's cells are no count of stored bytes: a damaged size would have them built all the same.
    if (in.status() == QDataStream::Ok && !GridData::windowFits(ncols, nrows))
        in.setStatus(QDataStream::ReadCorruptData);
    StreamRead::list(in, cellSums);
    StreamRead::list(in, cellCounts);
}
