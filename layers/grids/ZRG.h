#pragma once

#include "layers/grids/ZRM.h"

#include <QList>
#include <QString>

class QIODevice;

// The data object of a rectilinear model grid: columns and rows of their own widths and heights
// in metres, placed on the earth by an origin, an azimuth and optionally four explicit corners.
// The grid comes from the data service or from a grid text file; its cell lists (the span sums
// and counts of m_GridData, each step's values) hold one entry per area cell (m_CellsInArea).
//
// Split by concern: fields, cell values and the time window here, the geometry (ZRGGeometry.cpp),
// the project stream (ZRGStream.cpp), the text-file import (ZRGImport.cpp), the download of a
// service grid type (ZRGRetrieve.cpp) and the text report (ZRGExport.cpp).
class ZRG : public ZRM
{
public:
    static constexpr const char* ClassVersion = "1.02";
    static constexpr const char* StreamVersion = "1.03";
    static constexpr int NoMinimum = 2147483647;
    static constexpr int NoMaximum = -2147483647;

    ZRG();
    ~ZRG() override;

    // --- Project stream (ZRGStream.cpp) ---
    // Writes version "1.03": the settings, the grid block, widths, heights, corners and window.
    void write(QDataStream& out) override;
    // Reads "1.03" and rebuilds the geometry from widths, heights and corners, or reads the stored
    // geometry lists of older versions as they stand.
    void read(QDataStream& in) override;

    // --- Service grids (ZRGRetrieve.cpp) ---
    // Reads the grid type's description (origin shifted to WGS 84, corners, widths and heights),
    // deletes the old steps and fetches the grid; false after the read-only warning, for a grid
    // type without a row or with unusable widths or heights, or when retrieveGridData fails.
    bool Retrieve() override;
    // Builds the geometry over the area and fetches the area cells' values over the observation
    // span in chunks, storing every step; true when every chunk arrived and a valid value came.
    // False for a grid outside the area box or without a cell centre in the area.
    virtual bool retrieveGridData();

    // --- Geometry (ZRGGeometry.cpp); points in radians and degrees have x = longitude ---
    // Sums of the widths and heights; they rebuild m_ColumnOffsets and m_RowOffsets.
    double totalWidth(bool recompute);
    double totalHeight(bool recompute);
    // The four corners in radians (origin, top-left, top-right, bottom-right): the explicit ones,
    // else computed by great-circle moves from the origin and kept; empty for incomplete axes.
    QList<ZPoint2D> corners();
    // nrows + 1 row lines top to bottom (left point first) and ncols + 1 column lines left to
    // right (top point first), in radians; empty for a grid without complete axes.
    QList<QList<ZPoint2D>> rowLines();
    QList<QList<ZPoint2D>> columnLines();
    // The grid nodes in radians, degrees and map metres (row line by row line), the cell centres,
    // the area box and the map extent. (Alias computeGridNodes.)
    void buildGridNodes() override;
    // The centre of a cell in degrees; false outside the grid or without nodes.
    bool cellCenter(int column, int row, double& longitude, double& latitude) const;
    // Width times height of every cell, row by row; empty for incomplete axes.
    void computeCellAreas() override;
    // The cells whose centres lie in the area polygon (every cell for fewer than four vertices)
    // and the window of columns and rows they span.
    virtual void findAreaCells();
    // The cell's four map-metre nodes: top-left, top-right, bottom-right, bottom-left; empty for
    // a cell outside the grid.
    QList<ZPoint2D> cellCorners(int column, int row);
    // The cell containing a map point, by the side of each row and column line it lies on.
    bool findCell(double x, double y, int& column, int& row);
    // Whether there are ncols widths and nrows heights (and at least one of each).
    bool hasCompleteAxes() const;

    // --- Values and time window ---
    // The k-th area cell's value for the display type; NODATA when it has none.
    virtual double cellValue(int k) const;
    // Means and sums of the area cells over the stored steps in [first, last], in date order.
    // (Alias setTimeWindow.)
    void aggregateTimeSteps(QDate first, QDate last) override;

    // --- Import (ZRGImport.cpp) ---
    // Asks for a grid text file and reads its header and dated grids; the steps go into
    // "tempRasters". False (after a warning naming the line) for a file that is not read whole;
    // the steps stored by then are removed again.
    virtual bool importGridFile();

    double m_TotalWidth = 0.0;
    double m_TotalHeight = 0.0;
    QList<int> m_CellsInArea;
    QList<ZPoint2D> m_Corners;              // radians
    QList<ZPoint2D> m_CellCenters;          // degrees
    QList<ZPoint2D> m_CellCentersMercator;
    QList<ZPoint2D> m_GridNodesDegrees;
    QList<ZPoint2D> m_GridNodesRadians;
    QList<double> m_ColumnWidths;           // metres, left to right
    QList<double> m_RowHeights;             // metres, top to bottom
    QList<double> m_ColumnOffsets;
    QList<double> m_RowOffsets;
    qint32 m_MinColumn = NoMinimum;
    qint32 m_MaxColumn = NoMaximum;
    qint32 m_MinRow = NoMinimum;
    qint32 m_MaxRow = NoMaximum;

protected:
    // The report (ZRGExport.cpp): metadata, time series, and the cell areas, span sums, span
    // averages and step values over the window of the area cells; always the full report.
    void writeExport(QTextStream& out, GridStepStore& store, const QStringList& keys, bool metric, bool full,
                     QString& missingPair) override;

private:
    // The import of an opened file; errorText receives the error's own text on failure.
    bool readGridFile(QIODevice& file, int& lineNumber, QString& errorText);
    void resetWindowBounds();
};
