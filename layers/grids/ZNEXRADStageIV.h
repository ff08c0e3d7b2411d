#pragma once

#include "layers/grids/ZRM.h"

#include <QByteArray>
#include <QList>
#include <QVector>

// The data object of a NEXRAD Stage IV precipitation map: the gridded map of the HRAP grid's cells
// whose centres lie inside the user's area. Every per-cell list (the record's sums and counts, the
// steps' values, the cell areas) follows m_CellsInArea. Of the corners of the whole HRAP window
// (nodes j·(ncols+1) + i) only those that cells of the area use are kept, in flat arrays in node
// order: the window has about a million corners, an area uses a few ten thousand. The record lives
// in the gridded map's m_GridData (no azimuth is written for it); steps live in "tempRasters".
//
// Split by concern: cell geometry and aggregation here, the download (ZNEXRADStageIVRetrieve.cpp),
// the project stream (ZNEXRADStageIVStream.cpp) and the text reports (ZNEXRADStageIVExport.cpp).
class ZNEXRADStageIV : public ZRM
{
public:
    static constexpr const char* ClassVersion = "1.01";
    static constexpr const char* StreamVersion = "1.03";

    // The HRAP grid as both transforms take it.
    static constexpr double HrapOriginLatitude = 23.117;
    static constexpr double HrapOriginLongitude = 240.977;
    static constexpr double HrapMesh = 4.7625;
    static constexpr double HrapStandardLongitude = 255.0;
    static constexpr double HrapEarthRadius = 6371.2;

    ZNEXRADStageIV();
    ~ZNEXRADStageIV() override;

    // --- Project stream (ZNEXRADStageIVStream.cpp) ---
    // Writes version "1.03": the settings, area, classifications, the grid block and three section
    // flags; the geometry is built again on reading.
    void write(QDataStream& out) override;
    // Reads "1.0" to "1.03"; older streams bring the nodes, cells and areas along, and their steps
    // move into "tempRasters". A stream without a grid block downloads the span again.
    void read(QDataStream& in) override;

    // --- Download (ZNEXRADStageIVRetrieve.cpp) ---
    // Fetches the span for the area's cells in chunks of 3 days (hourly), 5 days (six-hourly) or a
    // month; true when the loop ran through and a valid value came.
    bool Retrieve() override;

    // --- Text reports (ZNEXRADStageIVExport.cpp) ---
    // The metric report when the user's unit system is 2, else the customary one; both ask for
    // the file.
    void ExportTSV() override;
    void exportTimeSeriesMetric();
    void exportTimeSeriesCustomary();

    // --- Cell geometry ---
    // The cells whose centre lies inside the area (box and polygon), their mask, and the cell-index
    // block when there is none yet (a block once made is kept).
    virtual void findAreaCells();
    // The square grid's nodes stay reachable; these are the HRAP window's corners.
    using ZRM::buildGridNodes;
    // The corners that cells of the area (mask byte 1) use, in map coordinates and in radians, and
    // their extent.
    void buildGridNodes(int ncols, int nrows);
    // A used corner; null for a corner that no cell of the area uses.
    const ZPoint2D* gridNode(int node) const override;
    // The area of every cell of m_CellsInArea from the corners in radians, which it then empties.
    void computeCellAreas() override;
    // The zero-based HRAP cell under a map point; false outside the window or when the point cannot
    // be converted. Whether the cell is in the area is for the caller to look up.
    bool cellAtMapPoint(double x, double y, int& col, int& row) const override;

    // HRAP position (one-based column and row, fractions allowed) to latitude and longitude, and
    // a position back to the nearest one-based cell.
    static void hrapToLatLon(double col, double row, double& latitude, double& longitude);
    static void latLonToHrap(double latitude, double longitude, int& col, int& row);

    // --- Time steps ---
    // Per-cell sums and means of the stored steps within [first, last]; keys and steps without a
    // valid date are skipped.
    void aggregateTimeSteps(QDate first, QDate last) override;

    QList<int> m_CellsInArea;           // ascending cell indices r·ncols + c
    qint32 m_CellCount = 0;
    QByteArray m_CellIndexBlock;        // the gzip block of m_CellsInArea; empty while absent
    QByteArray m_CellMask;              // ncols·nrows bytes, 1 for a cell of the area
    QVector<int> m_CornerNodes;         // the used corners' node indices, ascending
    QVector<ZPoint2D> m_CornerPoints;   // their map points, in the same order
    // (longitude, latitude) in radians of the used corners, in the same order, until the areas are
    // computed.
    QVector<ZPoint2D> m_GridNodesRadians;

private:
    // The place of a used corner in the corner arrays; -1 for a corner that is not used.
    int cornerPlace(int node) const;
    // Keeps the corners that the cells of the area use out of a full node list of the window (the
    // form of streams before 1.03).
    void keepUsedCorners(const QList<ZPoint2D>& nodes, int ncols);
    // The cells' geometry from the area, when it is not there yet.
    void buildCellGeometry();
    // The report of either unit system.
    void exportTimeSeries(bool metric);
};
