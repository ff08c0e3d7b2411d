#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class QDataStream;

// The scene grid of a vegetation-index layer (UTM, WGS84) and its per-cell aggregates: the region's
// cells, and for each the largest, smallest, summed and counted valid values of the time span and of
// the current time step. All per-cell vectors run parallel to cellIndices.
class NDVIGridData
{
public:
    // The most cells a scene grid may have: a Landsat scene at 30 m holds about 8 000 × 8 000.
    static constexpr qint64 MaxCells = 100'000'000;

    NDVIGridData() = default;
    NDVIGridData(const NDVIGridData&) = default;
    NDVIGridData& operator=(const NDVIGridData&) = default;
    virtual ~NDVIGridData();

    // Top edge of the grid (northing).
    double top() const { return yllcorner + nrows * ycellsize; }
    // The hemisphere as the conversions take it: 'N' when the text holds an N in any case.
    char hemisphereCode() const;
    // The scene fields of a scene query's row from column first on: corner, cell sizes, grid size,
    // zone and hemisphere (in upper case). A field the row lacks keeps its value.
    void readSceneFields(const QStringList& parts, int first);

    double version = 1.0;
    double xllcorner = 0.0;
    double yllcorner = 0.0;
    double xcellsize = 0.0;
    double ycellsize = 0.0;
    int ncols = 0;
    int nrows = 0;
    int wrsPath = 0;
    int wrsRow = 0;
    int zoneNumber = 11;
    QString hemisphere = QStringLiteral("N");
    double spanSum = 0.0;
    double spanMean = 0.0;
    int spanCount = 0;
    QVector<double> cellMax;
    QVector<double> cellMin;
    QVector<double> cellSum;
    QVector<int> cellCount;
    QVector<int> cellIndices;
    QVector<double> stepCellMax;
    QVector<double> stepCellMin;
    QVector<double> stepCellSum;
    QVector<int> stepCellCount;
};

// The saved block: version (always 1.0), path and row, corner and cell sizes, grid size, the cell
// list, the span aggregates and the span totals. Zone, hemisphere and the step lists are not saved.
// The reader leaves the stream's status bad for a grid size below 0 or of more than MaxCells cells,
// and for a region cell outside the grid.
QDataStream& operator<<(QDataStream& out, const NDVIGridData& grid);
QDataStream& operator>>(QDataStream& in, NDVIGridData& grid);
