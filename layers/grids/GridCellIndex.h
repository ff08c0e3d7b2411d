#pragma once

#include <QByteArray>
#include <QList>

// The cell-index block of a grid request: the indices of the cells the service is to answer, as
// little-endian int32 one after another (no count in front), gzip-compressed. A request carries
// it also when it lists no cell.
class GridCellIndex
{
public:
    GridCellIndex() = delete;

    // The gzip block of the cells (XUtility::deflater, into 1024 bytes to begin with); empty only
    // when compressing fails.
    static QByteArray block(const QList<int>& cells);
    // The cells of an inflated block; false when its size is not a whole number of indices.
    static bool cells(const QByteArray& inflated, QList<int>& cells);
};
