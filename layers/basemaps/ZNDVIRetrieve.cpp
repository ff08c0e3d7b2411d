// The vegetation-index download: the reference scene's grid and the region's cells, then per scene
// its metadata, its values from the data service, the span aggregates and a cache row of values and
// statistics; and the time-step aggregates rebuilt from the cache rows alone.
#include "layers/basemaps/ZNDVI.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "layers/basemaps/NDVIResult.h"
#include "service/DownloadProgress.h"

#include <QLocale>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// The tab-separated fields of the first row a query over one scene (%1) and image type (%2)
// answers; empty without a row.
QStringList ndviSceneRow(const QString& sql, const QString& sceneID, int imageTypeID, int columns)
{
    // The quoted scene ID fills %1 and the image type fills %2. simplified() then folds the tab
    // runs inside the SQL literals into single spaces before the query asks for the given number
    // of columns.
    const QStringList rows =
        XUtility::getContent(QString(sql).arg(XUtility::sqlString(sceneID), QString::number(imageTypeID)).simplified(),
                             columns, true);
    // Only the first row counts. A query that returns several distinct rows yields the fields of
    // whichever row comes first.
    return rows.isEmpty() ? QStringList() : rows.first().split(QLatin1Char('\t'));
}

// The scene's fill value, data type, acquisition date and scale factor; the record's defaults stay
// without a row.
void readNdviSceneMetadata(const QString& sceneID, int imageTypeID, NDVIResult& result)
{
    const QStringList parts = ndviSceneRow(
        QStringLiteral("select distinct fill_value, Dt.DataTypeID, AcquisitionDateTime, scale_factor from Image, "
                       "DataTracking as Dt where \t\t\tDt.DataTrackingID = Image.DataTrackingID and SceneID = %1 and "
                       "ImageTypeID = %2"),
        sceneID, imageTypeID, 4);
    // Each field is read only if the row reaches it, so a short row sets the leading fields and
    // leaves the later ones at the record's defaults.
    if (parts.size() > 0)
        result.fillValue = qint16(parts.at(0).toInt());
    if (parts.size() > 1)
        result.dataTypeID = parts.at(1).toInt();
    // The C locale and the month/day pattern with AM/PM turn "3/7/2015 1:05:00 PM" into 7 March
    // 2015. Any other form gives an invalid date, and aggregateTimeStep passes over a record with
    // an invalid date.
    if (parts.size() > 2)
        result.acquisitionDate =
            QLocale::c().toDateTime(parts.at(2), QStringLiteral("M/d/yyyy h:mm:ss AP")).date();
    if (parts.size() > 3)
        result.scaleFactor = parts.at(3).toDouble();
}

} // namespace

// Reads the reference scene's row for the current image type and returns false only when no row
// comes back. Fields 0 and 1 are the path and row, and readSceneFields takes the fields from index
// 2 on.
bool ZNDVI::readReferenceGrid(NDVIGridData& grid)
{
    const QStringList parts = ndviSceneRow(
        QStringLiteral("select distinct [Path], [Row], [xllcorner], [yllcorner], [xcellsize], [ycellsize], [ncols], "
                       "[nrows], C.ZoneNumber, C.Hemisphere from Image, \t\t\t\t\t\t   CoordinateSystem as C where "
                       "C.CoordinateSystemID = Image.CoordinateSystemID and SceneID = %1 and ImageTypeID = %2"),
        m_ReferenceSceneID, m_ImageTypeID, 10);
    if (parts.isEmpty())
        return false;
    // Each index is checked against the row's length, so a row with fewer than two fields leaves
    // the missing path or row untouched.
    int* const integers[] = { &grid.wrsPath, &grid.wrsRow };
    int part = 0;
    for (int* field : integers) {
        if (part < parts.size())
            *field = parts.at(part++).toInt();
    }
    grid.readSceneFields(parts, 2);
    return true;
}

// Returns false for a read-only project or a missing reference row. Otherwise it returns the
// value-count check of the last scene only.
bool ZNDVI::Retrieve()
{
    const QString projectFile = g_AppData ? g_AppData->m_ProjectFile : QString();
    if (!XUtility::isFileWritable(projectFile)) {
        XPrompt::warning(GAppData::dialogParent(), GAppData::applicationName(),
                         QStringLiteral("Cannot continue. The current file is read-only"), QMessageBox::Ok);
        return false;
    }
    // The cache is cleared first so that aggregateTimeStep later sees only the rows of this
    // download.
    deleteCachedResults();
    if (!readReferenceGrid(m_Grid))
        return false;

    const QString wge = QStringLiteral("WGE");
    // m_Extents receives the Mercator minimum x, minimum y, maximum x and maximum y of the area's
    // longitude/latitude box; each corner's y is passed as the latitude.
    const QList<ZPoint2D> box = boundingCorners(m_AreaPolygon);
    XUtility::geodeticToMercator(box.at(0).y, box.at(0).x, wge, &m_Extents[0], &m_Extents[1], wge);
    XUtility::geodeticToMercator(box.at(1).y, box.at(1).x, wge, &m_Extents[2], &m_Extents[3], wge);

    NDVIGridData& grid = m_Grid;
    grid.spanSum = grid.spanMean = 0.0;
    grid.spanCount = 0;
    // The per-cell accumulators run parallel to the cell list. Maximum and minimum are seeded so
    // the first valid value replaces them, and a cell that never gets a valid value keeps
    // -DBL_MAX, DBL_MAX and a count of 0.
    grid.cellIndices = cellsInRegion(m_ReferenceSceneID, m_AreaPolygon);
    const int cells = grid.cellIndices.size();
    grid.cellSum = QVector<double>(cells, 0.0);
    grid.cellMax = QVector<double>(cells, -DBL_MAX);
    grid.cellMin = QVector<double>(cells, DBL_MAX);
    grid.cellCount = QVector<int>(cells, 0);
    // buildRegionCellCorners reads both the zone set by readReferenceGrid and the new cell list,
    // so it must come after both.
    buildRegionCellCorners();

    std::unique_ptr<ObjectStore> cache = openRasterStore(true);
    // A missing store does not stop the download; scenes are still aggregated, only without cache
    // rows.
    if (cache && !cache->tableExists(QLatin1String(TempRasterTable)))
        cache->createBlobTable(QLatin1String(TempRasterTable));
    bool result = true;
    {
        DownloadProgress progress(m_SceneIDs.size(), QStringLiteral("Downloading and aggregating data..."),
                                  QString());
        for (const QString& sceneID : qAsConst(m_SceneIDs)) {
            NDVIResult record;
            record.sceneID = sceneID;
            readNdviSceneMetadata(sceneID, m_ImageTypeID, record);
            progress.setSecondMessage(QStringLiteral("SceneID: %1; Acquisition Date: %2 ")
                                          .arg(sceneID, record.acquisitionDate.toString(QStringLiteral("MM/dd/yyyy"))));
            bool ok = true;
            record.values = requestSceneValues(sceneID, m_AreaPolygon, &ok);
            progress.step();
            // A scene whose value count differs from the cell count adds nothing to the aggregates
            // and writes no cache row. For example, a failed request with 12 cells returns 0
            // values.
            result = record.values.size() == cells;
            if (!result || record.values.isEmpty())
                continue;
            for (int i = 0; i < cells; ++i) {
                double& value = record.values[i];
                // The marker keeps the cached row parallel to cellIndices, and computeStatistics
                // drops it.
                if (!isValidValue(value, record.fillValue)) {
                    value = NDVIResult::InvalidValue;
                    continue;
                }
                grid.cellSum[i] += value;
                grid.spanSum += value;
                ++grid.cellCount[i];
                ++grid.spanCount;
                grid.cellMax[i] = qMax(grid.cellMax.at(i), value);
                grid.cellMin[i] = qMin(grid.cellMin.at(i), value);
            }
            computeStatistics(record);
            if (cache)
                cache->putBlob(cacheKey(record), record.toByteArray(), QLatin1String(TempRasterTable));
        }
    }
    // With no valid value at all, spanMean stays 0.
    if (grid.spanCount > 0)
        grid.spanMean = grid.spanSum / grid.spanCount;
    // Classes are computed only when none exist, so existing ranges survive a new retrieval, and
    // step classes start as a copy of the span classes.
    if (m_SpanClasses.m_ClassColors.isEmpty())
        computeClassRange(SpanAverage);
    if (m_StepClasses.m_ClassColors.isEmpty())
        m_StepClasses = m_SpanClasses;
    return result;
}

// The range is inclusive, and the fill value is rejected within 1e-5. With a fill of -9999, the
// values -9999 and 10001 are invalid and 5000 is valid.
bool ZNDVI::isValidValue(double value, double fillValue)
{
    return value >= -10000.0 && value <= 10000.0 && !(std::fabs(value - fillValue) < 1e-05);
}

// Variance divides by n. Values 2, 4, 9 give sum 15, mean 5, squares 26 and variance 8.67. The
// median is element n/2 after partial sorting: 4 for those values, and 3 for 1, 2, 3, 4. When
// every value is the marker, the record's statistics stay unchanged.
void ZNDVI::computeStatistics(NDVIResult& result)
{
    QVector<double> valid;
    valid.reserve(result.values.size());
    for (double value : qAsConst(result.values)) {
        if (value != NDVIResult::InvalidValue)
            valid.append(value);
    }
    if (valid.isEmpty())
        return;
    const int n = valid.size();
    double sum = 0.0;
    for (double value : qAsConst(valid))
        sum += value;
    const double mean = sum / n;
    double squares = 0.0;
    for (double value : qAsConst(valid))
        squares += (value - mean) * (value - mean);
    std::nth_element(valid.begin(), valid.begin() + n / 2, valid.end());
    result.sum = sum;
    result.mean = mean;
    result.count = n;
    result.variance = squares / n;
    result.stdDev = std::sqrt(result.variance);
    result.median = valid.at(n / 2);
}

// Sizes follow the current cell list, seeded like the span vectors so the first value wins maximum
// and minimum.
void ZNDVI::resetStepAggregates()
{
    const int cells = m_Grid.cellIndices.size();
    m_Grid.stepCellCount = QVector<int>(cells, 0);
    m_Grid.stepCellSum = QVector<double>(cells, 0.0);
    m_Grid.stepCellMax = QVector<double>(cells, -DBL_MAX);
    m_Grid.stepCellMin = QVector<double>(cells, DBL_MAX);
    m_StepSum = m_StepMean = 0.0;
    m_StepCount = 0;
}

// Rebuilds the step aggregates from cache rows only, with both ends of the date range inclusive.
// Fields 2, 3 and 4 of the underscore-split key are read as year, month and day.
void ZNDVI::aggregateTimeStep(QDate from, QDate to)
{
    resetStepAggregates();
    QStringList keys;
    TempRasterKeys(keys);
    std::unique_ptr<ObjectStore> cache = openRasterStore(false);
    if (!cache)
        return;
    NDVIGridData& grid = m_Grid;
    const int cells = grid.cellIndices.size();
    // The store's key order is not fixed: a key or record without a valid date is passed over, so
    // that it cannot hide the scenes after it.
    for (const QString& key : qAsConst(keys)) {
        const QStringList parts = key.split(QLatin1Char('_'));
        if (parts.size() < 6)
            continue;
        const QDate date(parts.at(2).toInt(), parts.at(3).toInt(), parts.at(4).toInt());
        if (!date.isValid() || date < from || date > to)
            continue;
        QByteArray blob;
        NDVIResult record;
        if (!cache->getBlob(blob, key, QLatin1String(TempRasterTable)) || blob.isEmpty()
            || !record.fromByteArray(blob))
            continue;
        const QDate& own = record.acquisitionDate;
        // The record's own date must also lie in range. A record with fewer values than cells is
        // skipped, and values beyond the cell count are ignored.
        if (!own.isValid() || own > to || own < from || record.values.size() < cells)
            continue;
        for (int i = 0; i < cells; ++i) {
            const double value = record.values.at(i);
            // This check uses a looser 0.001 tolerance than isValidValue. Values outside ±10000
            // were already replaced by the marker during retrieval.
            if (XUtility::isNearlyEqual(value, record.fillValue, 0.001)
                || XUtility::isNearlyEqual(value, NDVIResult::InvalidValue, 0.001))
                continue;
            ++m_StepCount;
            m_StepSum += value;
            ++grid.stepCellCount[i];
            grid.stepCellSum[i] += value;
            grid.stepCellMax[i] = qMax(grid.stepCellMax.at(i), value);
            grid.stepCellMin[i] = qMin(grid.stepCellMin.at(i), value);
        }
    }
    // With no counted value, the mean stays 0 and the step classes keep their previous ranges.
    if (m_StepCount > 0) {
        m_StepMean = m_StepSum / m_StepCount;
        computeClassRange(StepAverage);
    }
}
