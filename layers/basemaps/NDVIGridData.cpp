// The vegetation-index grid record and its block in a layer's project stream.
#include "layers/basemaps/NDVIGridData.h"

#include "app/StreamRead.h"

#include <QDataStream>

#include <algorithm>

NDVIGridData::~NDVIGridData() = default;

void NDVIGridData::readSceneFields(const QStringList& parts, int first)
{
    double* const doubles[] = { &xllcorner, &yllcorner, &xcellsize, &ycellsize };
    int* const sizes[] = { &ncols, &nrows, &zoneNumber };
    int part = first;
    for (double* field : doubles) {
        if (part < parts.size())
            *field = parts.at(part++).toDouble();
    }
    for (int* field : sizes) {
        if (part < parts.size())
            *field = parts.at(part++).toInt();
    }
    if (part < parts.size())
        hemisphere = parts.at(part).simplified().toUpper();
}

char NDVIGridData::hemisphereCode() const
{
    return hemisphere.contains(QLatin1Char('N'), Qt::CaseInsensitive) ? 'N' : 'S';
}

QDataStream& operator<<(QDataStream& out, const NDVIGridData& grid)
{
    out << 1.0 << qint32(grid.wrsPath) << qint32(grid.wrsRow) << grid.xllcorner << grid.yllcorner << grid.xcellsize
        << grid.ycellsize << qint32(grid.ncols) << qint32(grid.nrows) << grid.cellIndices << grid.cellMin
        << grid.cellMax << grid.cellSum << grid.cellCount << grid.spanSum << grid.spanMean << qint32(grid.spanCount);
    return out;
}

QDataStream& operator>>(QDataStream& in, NDVIGridData& grid)
{
    qint32 path = 0, row = 0, ncols = 0, nrows = 0, spanCount = 0;
    in >> grid.version >> path >> row >> grid.xllcorner >> grid.yllcorner >> grid.xcellsize >> grid.ycellsize
        >> ncols >> nrows;
    // The grid's size and the region's cells are no counts of stored bytes: the cell corners are built
    // over the window the cells span, so a damaged one would have them built all the same.
    const qint64 cells = qint64(ncols) * nrows;
    if (in.status() == QDataStream::Ok && (ncols < 0 || nrows < 0 || cells > NDVIGridData::MaxCells))
        in.setStatus(QDataStream::ReadCorruptData);
    StreamRead::list(in, grid.cellIndices);
    if (std::any_of(grid.cellIndices.cbegin(), grid.cellIndices.cend(),
                    [cells](int cell) { return cell < 0 || cell >= cells; }))
        in.setStatus(QDataStream::ReadCorruptData);
    StreamRead::list(in, grid.cellMin);
    StreamRead::list(in, grid.cellMax);
    StreamRead::list(in, grid.cellSum);
    StreamRead::list(in, grid.cellCount);
    in >> grid.spanSum >> grid.spanMean >> spanCount;
    grid.wrsPath = path;
    grid.wrsRow = row;
    grid.ncols = ncols;
    grid.nrows = nrows;
    grid.spanCount = spanCount;
    return in;
}
