#pragma once

#include "app/ZPolygon2D.h"
#include "framework/ClassificationParameters.h"
#include "framework/ZObjectData.h"
#include "layers/basemaps/NDVIGridData.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QStringList>
#include <QVector>

#include <memory>

class NDVIResult;
class ObjectStore;

// The data object of a vegetation-index layer: the Landsat scenes of one image type chosen over a
// region, the scene grid of the reference scene with the per-cell aggregates of the time span and of
// the current time step, one cache row per scene in the project file's "tempRasters", and the two
// classifications the visual paints with.
//
// Split by concern: classes and the cache here, the grid geometry and the service request
// (ZNDVIGeometry.cpp), the download and the time steps (ZNDVIRetrieve.cpp), the project stream
// (ZNDVIStream.cpp) and the text report (ZNDVIExport.cpp).
class ZNDVI : public ZObjectData
{
public:
    static constexpr const char* ClassVersion = "1.00";
    static constexpr const char* StreamVersion = "1.01";
    static constexpr int TableSectionCount = 5;
    // Display types with a classification: the time span's and the time step's cell means.
    static constexpr int SpanAverage = 0;
    static constexpr int StepAverage = 2;

    ZNDVI();
    ~ZNDVI() override;

    // --- Classes and cache rows ---
    // The keys of the layer's cache rows of its image type, in the store's order.
    void TempRasterKeys(QStringList& keys) override;
    // The same keys ordered by the date they carry (keys without one keep their place at the end).
    QStringList cacheKeysByDate();
    // "index.<identifier>_<image type>": the beginning of every key of the layer's cache rows.
    QString cacheKeyPrefix() const;
    // The cache key of a scene's record.
    QString cacheKey(const NDVIResult& result) const;
    // Deletes the layer's cache rows of its image type; only in a writable project file.
    void deleteCachedResults();

    // The data range of the span's (0) or step's (2) cell means into a classification without breaks.
    virtual void computeClassRange(int displayType);
    // The class of a value in the current classification: -1 outside the breaks or in a hidden class;
    // a value on an inner break belongs to the lower class.
    virtual int classIndexOf(double value);
    // The step aggregates of the cached scenes dated within [from, to].
    virtual void aggregateTimeStep(QDate from, QDate to);
    // The classification of the display type: the step's for 2, none for 1 and 3, else the span's.
    virtual ClassificationParameters* currentClassification();
    // Rebuilds the break map as an unshared copy with the same breaks and colours.
    virtual void refreshClassBreaks(ClassificationParameters& parameters);
    void setCurrentClassification(const ClassificationParameters& parameters);

    // --- Grid geometry and the service request (ZNDVIGeometry.cpp) ---
    // The centre of a cell as longitude (x) and latitude (y).
    ZPoint2D cellCentre(int cellIndex) const;
    // The corners of a cell in map coordinates (top-left, bottom-left, bottom-right, top-right);
    // empty when a conversion fails.
    QList<ZPoint2D> cellCorners(int cellIndex) const;
    // The grid cell under a map point; false outside the grid or when the point cannot be converted.
    bool cellAt(double x, double y, int* column, int* row) const;
    // Lower-left, then upper-right corner over every vertex.
    static QList<ZPoint2D> boundingCorners(const ZPolygon2D& polygon);
    // The cells of the scene's grid whose centre lies inside the region (degrees), row by row from
    // the top; the region is converted into the grid's own UTM zone.
    QVector<int> cellsInRegion(const QString& sceneID, const ZPolygon2D& region);
    // The scene's values of the region's cells from the data service, in the order of the cells; ok
    // false when the call fails or its answer does not inflate.
    QVector<double> requestSceneValues(const QString& sceneID, const ZPolygon2D& region, bool* ok);
    // The values of a GetNDVIGridDataGZip payload (inflated): a double (into version), a count, then
    // that many 16-bit values; as many as the payload holds.
    static QVector<double> readScenePayload(const QByteArray& payload, double* version);
    // The corners of every region cell in map coordinates, computed once per retrieval or restore:
    // eight numbers per cell (x and y of the corners in the order of cellCorners), NaN when a
    // conversion failed.
    const QVector<double>& regionCellCorners() const { return m_RegionCellCorners; }
    void buildRegionCellCorners();

    // --- Download and time steps (ZNDVIRetrieve.cpp) ---
    bool Retrieve() override;
    // Whether a scene value counts: within -10000..10000 and not within 1e-05 of the fill value.
    static bool isValidValue(double value, double fillValue);
    // The sum, mean, count, population variance, standard deviation and median (the upper middle
    // value for an even count) of the record's valid values; all 0 without one.
    static void computeStatistics(NDVIResult& result);

    // --- Project stream (ZNDVIStream.cpp) ---
    void write(QDataStream& out) override;
    // Reads after the first type string, which chose the folder.
    void read(QDataStream& in) override;

    // --- Report (ZNDVIExport.cpp) ---
    void ExportTSV() override;

    NDVIGridData m_Grid;
    double m_StepSum = 0.0;
    double m_StepMean = 0.0;
    int m_StepCount = 0;
    int m_AreaIndex = 0;
    ZPolygon2D m_AreaPolygon;           // longitude (x), latitude (y)
    int m_Path = 40;
    int m_Row = 36;
    int m_ImageTypeID = 1;
    QString m_ReferenceSceneID;
    QString m_ReferenceDate;
    QStringList m_SceneIDs;
    QStringList m_SceneDates;
    bool m_MatchSceneID = false;
    QString m_SceneIDPattern;
    double m_MinLongitude = 0.0;
    double m_MaxLongitude = 0.0;
    double m_MinLatitude = 0.0;
    double m_MaxLatitude = 0.0;
    int m_Layer = 1000;
    ClassificationParameters m_SpanClasses;
    ClassificationParameters m_StepClasses;
    bool m_SectionOpen[TableSectionCount] = { true, true, true, true, true };
    double m_ShadedArea = 0.0;
    QColor m_SpareColor = QColor(Qt::black);
    bool m_SpareFlag = false;

    // Aliases of the base members the layer uses.
    qint32& m_DisplayType;
    QDateTime& m_SpanStart;
    QDateTime& m_SpanEnd;

private:
    // The reference scene's grid row ([Path], [Row], corner, cell sizes, size, zone, hemisphere) into
    // the grid; false without a row.
    bool readReferenceGrid(NDVIGridData& grid);
    // After a restore: the zone and hemisphere of the reference scene's grid from the service, else
    // those of the region's centre (the stream does not hold them).
    void restoreGridZone();
    // Downloads one scene into the span aggregates and its cache row; the retrieval's result flag.
    bool retrieveScene(const QString& sceneID, ObjectStore* cache);
    // Empties the step aggregates to one entry per region cell.
    void resetStepAggregates();

    QVector<double> m_RegionCellCorners;
};
