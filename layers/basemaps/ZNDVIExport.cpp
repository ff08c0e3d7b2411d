// The vegetation-index text report: the grid's metadata, a legend of the variables, the statistics of
// every cached scene, the region's mean per acquisition date, the span mean of every cell and every
// cell's mean per date. Lines end with CR LF; the file replaces an old one only when it is complete.
#include "layers/basemaps/ZNDVI.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/XUtility.h"
#include "layers/basemaps/NDVIResult.h"
#include "layers/grids/GridReportFile.h"

#include <QTextStream>

#include <cmath>
#include <limits>

namespace {

// A left-aligned field padded with blanks to the width, never cut.
QString ndviField(const QString& text, int width)
{
    // A negative field width left-aligns the text. Text longer than the width is kept whole, so a
    // long value pushes the later columns right.
    return QStringLiteral("%1").arg(text, -width);
}

QString ndviNumber(double value, int width, char format, int precision)
{
    return QStringLiteral("%1").arg(value, -width, format, precision);
}

} // namespace

void ZNDVI::ExportTSV()
{
    // A span with no aggregated scene writes no file and only warns.
    if (m_Grid.spanCount == 0) {
        GridReportFile::warn(QStringLiteral("No data to be exported.\n"));
        return;
    }
    GridReportFile report;
    if (!report.open())
        return;

    const QStringList keys = cacheKeysByDate();
    QList<QDate> dates;
    // Only distinct valid dates are kept and then sorted, so undated keys and repeated days add no
    // column.
    for (const QString& key : keys) {
        const QStringList parts = key.split(QLatin1Char('_'));
        const QDate date = parts.size() >= 6 ? QDate(parts.at(2).toInt(), parts.at(3).toInt(), parts.at(4).toInt())
                                             : QDate();
        if (date.isValid() && !dates.contains(date))
            dates.append(date);
    }
    std::sort(dates.begin(), dates.end());
    const QString typeName =
        XUtility::getScalar(QStringLiteral("Select Name from ImageType where ImageTypeID = %1").arg(m_ImageTypeID));

    const NDVIGridData& grid = m_Grid;
    const int cells = grid.cellIndices.size();
    const QString lineEnd = QStringLiteral("\r\n");
    // Each section title is framed by a rule of 98 dashes.
    const QString rule = QString(98, QLatin1Char('-')) + lineEnd;

    // Every date's region mean and cell means, from the time-step aggregates of that one day.
    const double missing = std::numeric_limits<double>::quiet_NaN();
    QVector<int> dateCounts;
    QVector<double> dateMeans;
    QVector<QVector<double>> cellMeansByDate;
    for (const QDate& date : qAsConst(dates)) {
        // Each call overwrites the step aggregates with those of that single day. The means are
        // copied out at once, because the next date replaces them.
        aggregateTimeStep(date, date);
        dateCounts.append(m_StepCount);
        dateMeans.append(m_StepCount > 0 ? m_StepSum / m_StepCount : 0.0);
        // NaN marks a cell with no valid value on that date, and the by-date table prints it as
        // NA.
        QVector<double> means(cells, missing);
        for (int i = 0; i < cells; ++i) {
            if (grid.stepCellCount.value(i) > 0)
                means[i] = grid.stepCellSum.at(i) / grid.stepCellCount.at(i);
        }
        cellMeansByDate.append(means);
    }
    QVector<ZPoint2D> centres;
    centres.reserve(cells);
    for (int index : grid.cellIndices)
        centres.append(cellCentre(index));
    const auto cellPosition = [&](int i) {
        const int index = grid.cellIndices.at(i);
        // Grid indices run row by row. With ncols 100, index 253 gives column 53 and row 2. A grid
        // without columns puts every cell at 0, 0.
        const int column = grid.ncols > 0 ? index % grid.ncols : 0;
        const int row = grid.ncols > 0 ? (index - column) / grid.ncols : 0;
        return ndviNumber(XUtility::roundToDecimals(centres.at(i).x, 6), 16, 'f', 6)
            + ndviNumber(XUtility::roundToDecimals(centres.at(i).y, 6), 16, 'f', 6)
            + ndviField(QString::number(column), 8) + ndviField(QString::number(row), 8);
    };

    QTextStream& out = report.stream();
    out << typeName << lineEnd << "Exported by Quorvel Explorer" << lineEnd << lineEnd;
    out << rule << "[Metadata]" << lineEnd << rule;
    out << "Number of columns: " << grid.ncols << lineEnd << "Number of rows: " << grid.nrows << lineEnd;
    out << QStringLiteral("Column width: %1 [m]").arg(grid.xcellsize, 0, 'G', 15) << lineEnd
        << QStringLiteral("Row width: %1 [m]").arg(grid.ycellsize, 0, 'G', 15) << lineEnd;
    out << "WRS Path: " << grid.wrsPath << lineEnd << "WRS Row: " << grid.wrsRow << lineEnd;
    out << "Datum: \"WGS84\"" << lineEnd << "Ellipsoid: \"WGS84\"" << lineEnd << "MAP_Projection: \"UTM\"" << lineEnd;
    out << "UTM Zone Number: " << grid.zoneNumber << lineEnd << "UTM Hemisphere: " << grid.hemisphere << lineEnd;
    out << QStringLiteral("UTM Coordinates of the Lower-left of the grid: %1, %2")
               .arg(grid.xllcorner, 0, 'G', 15)
               .arg(grid.yllcorner, 0, 'G', 15)
        << lineEnd;
    out << "The variables used in this file are defined below:" << lineEnd
        << "[Date] is the acquisition date of the Landsat image" << lineEnd
        << "[SceneID] is the unique identifier of a Landsat image" << lineEnd
        << "[Longitude] and [Latitude] are given in WGS84" << lineEnd
        << "[Column] and [Row] are the column and row index, respectively. Rows are numbered from top-down. "
           "Columns are numbered from left to right"
        << lineEnd << "[Count] is the number of valid values" << lineEnd << "[std(X)] is standard deviation" << lineEnd
        << "[var(X)] is variance" << lineEnd
        << "[Scale Factor]: Actual index values = displayed values x [Scale Factor]" << lineEnd;

    out << lineEnd << rule << "[Statistics of Index Values of the Region of Interest by Image]" << lineEnd << rule;
    out << ndviField(QStringLiteral("SceneID"), 25) << ndviField(QStringLiteral("Date"), 12)
        << ndviField(QStringLiteral("Mean"), 15) << ndviField(QStringLiteral("Median"), 12)
        << ndviField(QStringLiteral("Count"), 7) << ndviField(QStringLiteral("std(X)"), 15)
        << ndviField(QStringLiteral("var(X)"), 15) << ndviField(QStringLiteral("Scale Factor"), 15) << lineEnd;
    {
        std::unique_ptr<ObjectStore> cache = openRasterStore(false);
        for (const QString& key : keys) {
            QByteArray blob;
            NDVIResult record;
            // Keys whose row is missing, empty, unreadable or undated are skipped, so this table
            // can list fewer scenes than there are keys.
            if (!cache || !cache->getBlob(blob, key, QLatin1String(TempRasterTable)) || blob.isEmpty()
                || !record.fromByteArray(blob) || !record.acquisitionDate.isValid())
                continue;
            out << ndviField(record.sceneID, 25)
                << ndviField(record.acquisitionDate.toString(QStringLiteral("MM/dd/yyyy")), 12)
                << ndviNumber(record.mean, 15, 'f', 3) << QStringLiteral("%1").arg(record.median, -12)
                << ndviField(QString::number(record.count), 7) << ndviNumber(record.stdDev, 15, 'G', 12)
                << ndviNumber(record.variance, 15, 'G', 12) << ndviNumber(record.scaleFactor, 15, 'G', 12) << lineEnd;
        }
    }

    out << lineEnd << rule << "[Mean Index Values of the Region of Interest by Date]" << lineEnd << rule;
    out << ndviField(QStringLiteral("Date"), 12) << ndviField(QStringLiteral("Count"), 7)
        << ndviField(QStringLiteral("Mean"), 12) << lineEnd;
    for (int d = 0; d < dates.size(); ++d) {
        // Dates without a valid value in the region are left out of this table, although they
        // still get a column in the last table.
        if (dateCounts.at(d) <= 0)
            continue;
        out << ndviField(dates.at(d).toString(QStringLiteral("MM/dd/yyyy")), 12)
            << ndviField(QString::number(dateCounts.at(d)), 7)
            << ndviNumber(XUtility::roundToDecimals(dateMeans.at(d), 3), 12, 'G', 6) << lineEnd;
    }

    out << lineEnd << rule << "[Mean Index Values at Individual Cells]" << lineEnd << rule;
    out << ndviField(QStringLiteral("Longitude"), 16) << ndviField(QStringLiteral("Latitude"), 16)
        << ndviField(QStringLiteral("Column"), 8) << ndviField(QStringLiteral("Row"), 8)
        << ndviField(QStringLiteral("Index Value"), 16) << lineEnd;
    for (int i = 0; i < cells; ++i) {
        // This table uses the span aggregates, and cells with no valid value in the whole span are
        // skipped.
        if (grid.cellCount.value(i) <= 0)
            continue;
        out << cellPosition(i)
            << ndviNumber(XUtility::roundToDecimals(grid.cellSum.at(i) / grid.cellCount.at(i), 9), 16, 'G', 6)
            << lineEnd;
    }

    out << lineEnd << rule << "[Mean Index Values at Individual Cells by Date]" << lineEnd << rule;
    out << ndviField(QStringLiteral("Longitude"), 16) << ndviField(QStringLiteral("Latitude"), 16)
        << ndviField(QStringLiteral("Column"), 8) << ndviField(QStringLiteral("Row"), 8);
    for (const QDate& date : qAsConst(dates))
        out << ndviField(date.toString(QStringLiteral("MM/dd/yyyy")), 12);
    out << lineEnd;
    // Every region cell gets a row here, even one that is empty on every date, with one column per
    // distinct date in ascending order.
    for (int i = 0; i < cells; ++i) {
        out << cellPosition(i);
        for (const QVector<double>& means : qAsConst(cellMeansByDate)) {
            const double mean = means.at(i);
            out << (std::isnan(mean) ? ndviField(QStringLiteral("NA"), 12)
                                     : ndviNumber(XUtility::roundToDecimals(mean, 3), 12, 'G', 6));
        }
        out << lineEnd;
    }

    const bool written = report.finish();
    // The step aggregates that the per-date loop overwrote are rebuilt for the application's
    // current period. This happens whether or not the file was written.
    if (g_AppData)
        aggregateTimeStep(g_AppData->m_StartDate, g_AppData->m_EndDate);
    if (!written)
        GridReportFile::warn(QStringLiteral("Could not open the selected file for writing.\n"));
}
