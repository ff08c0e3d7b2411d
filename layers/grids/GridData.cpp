#include "layers/grids/GridData.h"

#include <QDataStream>
#include <QIODevice>

namespace {

// A quint32 count and that many numbers; room is reserved only for what the rest of the stream can
// hold, so that a damaged count asks for no more memory than the block has. A list cut short is
// left empty.
template <typename Number>
void readGridCellList(QDataStream& in, QList<Number>& list)
{
    list.clear();
    quint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok)
        return;
    if (const QIODevice* device = in.device())
        list.reserve(static_cast<int>(qMin<qint64>(count, device->bytesAvailable() / qint64(sizeof(Number)))));
    for (quint32 i = 0; i < count; ++i) {
        Number value;
        in >> value;
        if (in.status() != QDataStream::Ok) {
            list.clear();
            return;
        }
        list.append(value);
    }
}

} // namespace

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
    readGridCellList(in, grid.cellSums);
    readGridCellList(in, grid.cellCounts);
    in >> grid.results;
    if (grid.version >= GridData::CurrentVersion - 1e-9)
        in >> grid.azimuth;
    grid.version = GridData::CurrentVersion;
    return in;
}
