#pragma once

#include <QList>
#include <QString>

class QDataStream;

// What the raster records of the gridded maps (GridData) and of a NEXRAD Stage IV map's stream
// (NexradSt4PrecipGridData) hold alike: the geometry of the fetched window, the statistics over the
// whole time span in display units, the unit, and per cell the sum and number of its valid values,
// with the part of the grid block that reads and writes them.
class GridRecord
{
public:
    explicit GridRecord(double blockVersion) : version(blockVersion) {}
    GridRecord(const GridRecord&) = default;
    GridRecord& operator=(const GridRecord&) = default;
    virtual ~GridRecord() = default;

    double version;
    double xllcorner = 0.0;
    double yllcorner = 0.0;
    double cellsize = 0.0;
    qint32 ncols = 0;
    qint32 nrows = 0;
    double nodata = -9999.0;
    double sumOfCellValues = 0.0;
    qint32 numberOfCellValues = 0;
    double minValue = -9999.0;
    double maxValue = -9999.0;
    qint32 unitID = 0;
    QString unitAbbreviation;
    double unitMultiplier = 1.0;
    QList<double> cellSums;
    QList<int> cellCounts;

    // The fields after the block's version, through the cell lists.
    void writeFields(QDataStream& out) const;
    // The version and the fields through the cell lists; a window that does not fit
    // (GridData::windowFits) leaves the stream's status bad.
    void readFields(QDataStream& in);
};
