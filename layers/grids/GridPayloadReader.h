#pragma once

#include "layers/grids/GridFamily.h"

#include <QByteArray>
#include <QVector>

#include <functional>

class GridData;
class GridResult;
class ServicePageReader;

// Reads the inflated payload of one chunk of a grid download: a little-endian stream of the
// version, the window's columns and rows then NODATA (square grids, CMIP) or NODATA alone (NEXRAD,
// rectilinear), the chunk's sum, count, minimum and maximum, the per-cell sums, the per-cell counts
// and the steps. A step carries its sum, count and date (year and month for square grids, to the
// day for CMIP, to the hour otherwise) and one value per cell.
//
// Values arrive in the service's units and are divided by the grid's unit multiplier; NODATA values
// stay NODATA, and a minimum or maximum equal to NODATA is no value. Square-grid values are rounded
// to single precision; for square and rectilinear grids a multiplier within 0.001 of 1 counts as 1.
// Every per-cell list and every step must hold exactly the requested number of cells; a payload
// that does not is refused before anything past a list is written.
class GridPayloadReader
{
public:
    using StepSink = std::function<bool(const GridResult& step)>;

    GridPayloadReader(GridFamily family, const GridData& grid, int cellCount);

    // Reads the payload and hands every step to takeStep as soon as it is read. False when the
    // payload ends early, a list or step holds another number of cells, or takeStep refuses a
    // step: the chunk has failed, and its aggregates are not to be added.
    bool read(const QByteArray& payload, const StepSink& takeStep);
    // Adds the aggregates of the last payload read whole to the grid record, and takes its
    // version, NODATA and (square grids, CMIP) window size.
    void addTo(GridData& grid) const;

private:
    bool carriesWindowSize() const;
    bool isNoData(double value) const;
    bool readStep(ServicePageReader& in, GridResult& step) const;

    GridFamily m_Family;
    double m_Multiplier;
    int m_CellCount;

    bool m_Whole = false;
    double m_Version = 0.0;
    qint32 m_Columns = 0;
    qint32 m_Rows = 0;
    double m_NoData = 0.0;
    double m_Sum = 0.0;
    qint32 m_Count = 0;
    double m_Min = 0.0;
    double m_Max = 0.0;
    bool m_HasMin = false;
    bool m_HasMax = false;
    QVector<double> m_CellSums;
    QVector<int> m_CellCounts;
};
