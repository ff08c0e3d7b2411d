#pragma once

#include "layers/grids/GridRecord.h"
#include "layers/grids/GridResult.h"

#include <QList>

class QDataStream;

// The raster record of a gridded map: the shared record fields and the azimuth of the grid. Cell
// lists follow the order of the steps' values: the window row by row from the south for square
// grids, the map's cell list for the HRAP and rectilinear grids. Steps are kept in results only
// while an old project stream that carried them is read.
class GridData : public GridRecord
{
public:
    // The version every reader leaves in the record.
    static constexpr double CurrentVersion = 1.01;
    // The most cells a grid may have, imported, fetched or read from a stream: more would ask for
    // memory it cannot have.
    static constexpr qint64 MaxCells = 50'000'000;

    GridData();
    GridData(const GridData&) = default;
    GridData& operator=(const GridData&) = default;
    virtual ~GridData();

    // The divisor from the service's values to display units: 0 counts as 1.
    double effectiveMultiplier() const;
    // Whether a window's sides are not negative, neither longer than MaxCells, and it has at most
    // MaxCells cells.
    static bool windowFits(qint32 ncols, qint32 nrows);

    double azimuth = 90.0;          // of the column axis in degrees; 90 is an unrotated grid
    QList<GridResult> results;
};

// The grid block of a data object's stream: the version 1.01, the fields in declaration order
// with the azimuth last (it came after the others), then nothing more. The reader reads the
// azimuth only from a block of version 1.01 on (an older one keeps the record's azimuth) and
// leaves the version at 1.01; a block cut short, or one whose window has a negative side or more
// than MaxCells cells, leaves the stream's status bad.
QDataStream& operator<<(QDataStream& out, const GridData& grid);
QDataStream& operator>>(QDataStream& in, GridData& grid);
