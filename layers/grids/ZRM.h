#pragma once

#include "app/ZPoint2D.h"
#include "app/ZPolygon2D.h"
#include "framework/ClassificationParameters.h"
#include "framework/ZObjectData.h"
#include "layers/grids/GridData.h"
#include "layers/grids/GridFamily.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>

#include <functional>

class GridDownload;
class GridStepStore;
class QTextStream;

// The data object of a gridded map: a regular longitude/latitude grid of cell values that the data
// service aggregates over a span of months, clipped to the user's area, and the base of every
// gridded family. The grid description and the per-cell aggregates of the whole span live in
// m_GridData; the time steps live in the project file's "tempRasters" table (GridStepStore).
//
// Parts of the base block it uses: m_DisplayMode is the display type, the second and third time
// stamps are the observation span, the period pair is the grid type's available-data range, and
// the extent doubles 0, 1 and 4, 5 hold the lower-left and upper-right corners in map coordinates.
//
// The object is split by concern: geometry, classes and aggregation here, the download
// (ZRMRetrieve.cpp), the project stream (ZRMStream.cpp), units (ZRMUnits.cpp) and the text export
// (ZRMExport.cpp).
class ZRM : public ZObjectData
{
public:
    static constexpr const char* ClassVersion = "1.06";
    static constexpr const char* StreamVersion = "1.07";
    static constexpr int SectionOpenCount = 5;

    // The display types (m_DisplayType) and the classification each shows.
    enum DisplayType { SpanAverage = 0, SpanSum = 1, StepAverage = 2, StepSum = 3 };

    ZRM();
    ~ZRM() override;

    // --- Project stream (ZRMStream.cpp) ---
    // Writes version "1.07": header, base block, the settings, the area polygon, the four
    // classifications, the grid block and the section flags.
    void write(QDataStream& out) override;
    // Reads the versions "1.00" to "1.07" from the class version on; the steps an older stream
    // carries move into "tempRasters". A stream without a grid block downloads the grid again.
    void read(QDataStream& in) override;

    // --- Download (ZRMRetrieve.cpp) ---
    // Fetches the grid of m_GridTypeID clipped to the area box over the observation span, storing
    // every step at once; true when every chunk arrived and a valid value came.
    bool Retrieve() override;
    // The first and last date with data of the grid type, widened to whole months or years by
    // the grid type's AvailableData flags; unchanged when the service has no such dates.
    virtual void getAvailableDataRange(QDate& first, QDate& last, int gridTypeID);

    // --- Geometry ---
    // The (nrows+1)·(ncols+1) grid nodes in map coordinates and the map extent of the grid.
    virtual void buildGridNodes();
    // The area of each cell in square metres on the sphere; empty for a grid without rows.
    virtual void computeCellAreas();
    // nrows+1 west-east and ncols+1 south-north two-point lines in degrees.
    QList<QList<ZPoint2D>> rowLines() const;
    QList<QList<ZPoint2D>> columnLines() const;
    // The cell under a map point; false outside the grid or when the point cannot be converted.
    virtual bool cellAtMapPoint(double x, double y, int& col, int& row) const;
    // The map point of grid node n, (ncols+1)·row + column; null when the map holds no such node.
    virtual const ZPoint2D* gridNode(int node) const;

    // --- Classes ---
    // Fills the range of an empty classification from the per-cell results: mode 1 the span
    // sums (m_SumClasses), mode 0 the span averages (m_AverageClasses).
    virtual void computeValueRange(int mode);
    // The visible class of a value under the active classification; -1 for none.
    virtual int classIndex(double value);
    // The class of a value under the active classification, shown or hidden; -1 for none.
    int classPosition(double value);
    virtual ClassificationParameters* activeClassification();
    void setActiveClassification(ClassificationParameters classes);

    // --- Time steps ---
    virtual int timeStepCount();
    // Range means and sums over the stored steps dated within [first, last], in date order; a
    // step without a valid date ends the scan.
    virtual void aggregateTimeSteps(QDate first, QDate last);

    // --- Units (ZRMUnits.cpp) ---
    // A data value in the user's unit system (°F / inch or °C / mm). False when the unit table
    // lacks the length pair: the value is then left as it was and is not to be shown.
    virtual bool toDisplayUnit(double& value, int& unitID, QString& label);
    // A value typed in display units back into unitID; false when the pair is missing.
    virtual bool fromDisplayUnit(double& value, int unitID);
    // Converts the data and class ranges and every break in place; false when a pair is missing
    // (the classification is then left unchanged).
    virtual bool classificationFromDisplayUnit(ClassificationParameters& classes);
    virtual bool classificationToDisplayUnit(ClassificationParameters& classes);
    // A sum of count values into metric or customary units, and its label; false when the length
    // pair is missing (value unchanged, label set).
    virtual bool metricUnitLabel(int unitID, double& value, QString& label, int count);
    virtual bool customaryUnitLabel(int unitID, double& value, QString& label, int count);

    // --- Text export (ZRMExport.cpp) ---
    // The metric variant when the user's unit system is 2, else the customary one. An empty
    // file name asks for one.
    virtual void exportText(QString fileName, bool full);
    virtual void exportTextKm2(QString fileName, bool full);
    virtual void exportTextAcre(QString fileName, bool full);

    // Aliases of base-block fields.
    qint32& m_DisplayType;
    QDateTime& m_ObservationStart;
    QDateTime& m_ObservationEnd;
    QDateTime& m_AvailableFrom;
    QDateTime& m_AvailableTo;

    qint32 m_GridTypeID = 0;
    qint32 m_AreaType = 0;          // 0 current view, 1 project area, 2.. a saved view of the dialog
    qint32 m_Interval = 32;         // TimeInterval of the steps
    ZPolygon2D m_AreaPolygon;       // degrees
    double m_AreaXMin = 0.0;
    double m_AreaXMax = 0.0;
    double m_AreaYMin = 0.0;
    double m_AreaYMax = 0.0;
    qint32 m_Layer = 1000;
    bool m_SectionOpen[SectionOpenCount] = { true, true, true, true, true };
    bool m_HasData = true;
    ClassificationParameters m_AverageClasses;
    ClassificationParameters m_AverageStepClasses;
    ClassificationParameters m_SumClasses;
    ClassificationParameters m_SumStepClasses;
    GridData m_GridData;
    QList<ZPoint2D> m_GridNodes;
    QList<double> m_CellAreas;      // square metres
    double m_ShadedArea = 0.0;
    double m_SpanVolume = 0.0;
    double m_StepVolume = 0.0;
    bool m_AggregateSum = false;
    qint32 m_StepCount = 0;
    qint32 m_UnitID = 0;
    QColor m_GridColor = Qt::black;
    bool m_ShowGrid = false;
    QList<double> m_RangeMeans;
    QList<double> m_RangeSums;

protected:
    // The download of a square longitude/latitude grid type (the gridded map's, or CMIP's with
    // its nine-column grid-type query and its own operation): corners on WGS 84, the window over
    // the area box, the cells inside the area polygon, the chunks of the span; afterwards the
    // classifications, nodes and areas. True when every chunk arrived and a valid value came.
    bool retrieveSquareGrid(GridFamily family);
    // The stream after the header: the settings (writeSquareGridSettings), the grid block when
    // there is data, and the five section flags.
    void writeSquareGridFields(QDataStream& out);
    // The base block, the settings from the grid type id on, the area polygon and the four
    // classifications: what every grid family writes before its data flag.
    void writeSquareGridSettings(QDataStream& out);
    // The stream's fields from the grid type id to the classifications, and the grid type's
    // available-data range (its last day ending at 23:59:59.999) refreshed after the layer; the
    // interval, grid lines and step classes only when the stream's version carries them.
    void readSquareGridSettings(QDataStream& in, bool withInterval, bool withGridLines, bool withStepClasses);
    // What a grid family reads itself of its stream; since(v) tells whether the stream's version is
    // v or later.
    using StreamSince = std::function<bool(double first)>;
    struct GridStreamParts {
        std::function<void(const StreamSince& since)> settings;     // through readSquareGridSettings
        std::function<void(const StreamSince& since)> grid;         // the grid block and its geometry
        std::function<void(double version)> sections;               // the section flags
        bool legacySteps = true;    // older streams carried the steps in the grid block
    };
    // A grid family's stream from its version string on: the version, the kind, the base block, the
    // settings and the data flag. A stream cut short there reads no grid, and a layer stored without
    // its grid fetches it again; otherwise the grid is read, then the unit, the legacy steps (moved
    // into "tempRasters"; those of a damaged stream dropped) and the classifications. Then the
    // section flags and the aggregate flag; the layer counts as having data.
    void readGridStream(QDataStream& in, const QString& subKind, const GridStreamParts& parts);
    // The four classifications after a download or a read: empty span classes computed, empty
    // step classes copied from their span twins.
    void completeClassifications();
    // Runs the download of the grid type over the observation span at its interval (the family
    // has set the window or the cells), then completes the classifications. True when every
    // chunk arrived and a valid value came.
    bool downloadSpan(GridDownload& download);
    // m_AggregateSum from the application's grid-type table.
    void readAggregateSum();
    // A square grid's block read from a stream before its geometry is built from the window: one
    // per-cell sum and count for each cell of the window, as every download leaves them, or the
    // stream is marked damaged (its window size would be built on trust). Whether the stream is
    // still good.
    bool checkSquareGridCells(QDataStream& in) const;
    // The number of cells, ncols·nrows (0 for a grid without cells, and for a window that does not
    // fit, GridData::windowFits).
    int cellCount() const;
    // Stores the steps an old stream carried in the grid block in "tempRasters" and empties the
    // block's list.
    void moveLegacySteps();
    // The file layout of both export variants over the step keys in date order. Values whose unit
    // pair the unit table lacks are written as the NODATA text; missingPair names such a pair.
    virtual void writeExport(QTextStream& out, GridStepStore& store, const QStringList& keys, bool metric, bool full,
                             QString& missingPair);
    // A sum of count values into the report's units (metric or customary) and their label; false,
    // with missingPair set, when the unit table lacks the length pair.
    bool exportConversion(double& value, int count, bool metric, QString& label, QString& missingPair);
    // The TimeInterval key of an interval ("Daily", "Monthly"); empty for 0.
    static QString exportIntervalName(int interval);
    // The span an export names: from the first day of the first stored step's month to the last
    // day of the last one's; the observation span's dates where there are no steps or a step's
    // month is not valid.
    void exportSpan(GridStepStore& store, const QStringList& keys, QDate& first, QDate& last) const;

private:
    // Both exports: the file is written only after the checks, and replaces an old one only when
    // complete; metric picks the km² variant.
    void exportFile(QString fileName, bool full, bool metric);
};
