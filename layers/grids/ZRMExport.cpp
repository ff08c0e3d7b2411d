// The gridded map's text export: metadata, the time series of the stored steps, the cell areas and
// the matrices of the span average, the span sum and every step, each matrix headed like an ASCII
// raster grid. Lines end with CR LF; the file replaces an old one only when it is complete.
#include "layers/grids/ZRM.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "charts/XEnum.h"
#include "layers/grids/GridReportFile.h"
#include "layers/grids/GridStepStore.h"

#include <QLocale>
#include <QMetaEnum>
#include <QTextStream>

#include <functional>
#include <optional>

namespace {

// Every line of the export, headers and matrices alike, ends with this pair.
constexpr const char* GridExportLineEnd = "\r\n";

QString gridExportNumber(double value, int decimals)
{
    // The value is rounded first and then printed with up to 12 significant digits. %G drops
    // trailing zeros, so 2.5000 prints as "2.5", and very large or small values switch to exponent
    // form.
    return QString::asprintf("%.12G", XUtility::roundToDecimals(value, decimals));
}

QString gridExportSeparator()
{
    return QString(98, QLatin1Char('-'));
}

} // namespace

QString ZRM::exportIntervalName(int interval)
{
    // Interval 0 is answered with empty text before any enum lookup.
    if (interval == 0)
        return QString();
    const QMetaEnum intervals = QMetaEnum::fromType<XEnum::TimeInterval>();
    // An interval with no key in the enum gives empty text.
    return QLatin1String(intervals.valueToKey(interval));
}

void ZRM::exportSpan(GridStepStore& store, const QStringList& keys, QDate& first, QDate& last) const
{
    // The observation span's dates stay in place unless a stored step gives a valid month.
    first = m_ObservationStart.date();
    last = m_ObservationEnd.date();
    if (keys.isEmpty())
        return;
    GridResult firstStep;
    GridResult lastStep;
    store.load(keys.first(), firstStep);
    store.load(keys.last(), lastStep);
    const QDate firstMonth(firstStep.year, firstStep.month, 1);
    const QDate lastMonth(lastStep.year, lastStep.month, 1);
    if (firstMonth.isValid())
        first = firstMonth;
    if (lastMonth.isValid())
        last = lastMonth.addMonths(1).addDays(-1);
}

bool ZRM::exportConversion(double& value, int count, bool metric, QString& label, QString& missingPair)
{
    const int unitID = m_GridData.unitID;
    const bool converted = metric ? metricUnitLabel(unitID, value, label, count)
                                  : customaryUnitLabel(unitID, value, label, count);
    if (!converted)
        missingPair = QStringLiteral("%1 to unit %2").arg(unitID).arg(metric ? 105 : 93);
    return converted;
}

void ZRM::exportText(QString fileName, bool full)
{
    // Without application or user data the customary variant is chosen.
    const bool metric = g_AppData && g_AppData->m_UserData && g_AppData->m_UserData->m_UnitSystemID == 2;
    if (metric)
        exportTextKm2(fileName, full);
    else
        exportTextAcre(fileName, full);
}

void ZRM::exportTextKm2(QString fileName, bool full)
{
    exportFile(fileName, full, true);
}

void ZRM::exportTextAcre(QString fileName, bool full)
{
    exportFile(fileName, full, false);
}

void ZRM::exportFile(QString fileName, bool full, bool metric)
{
    GridStepStore steps(*this, GridStepStore::Reading);
    const QStringList keys = steps.keys();
    // The export is refused only when there are neither stored steps nor span sums.
    if (keys.isEmpty() && m_GridData.cellSums.isEmpty()) {
        GridReportFile::warn(QStringLiteral("No data to be exported.\n"));
        return;
    }
    GridReportFile report;
    if (!report.open(fileName))
        return;
    QString missingPair;
    // Everything is written into the report's stream first; finish decides whether the file is
    // kept.
    writeExport(report.stream(), steps, keys, metric, full, missingPair);
    if (!report.finish())
        GridReportFile::warn(QStringLiteral("Could not open the selected file for writing.\n"));
    else if (!missingPair.isEmpty())
        GridReportFile::warn(QStringLiteral("The unit conversion table has no factor from unit %1. "
                                         "Those values were written as NODATA_value.\n").arg(missingPair));
}

void ZRM::writeExport(QTextStream& out, GridStepStore& store, const QStringList& keys, bool metric, bool full,
                      QString& missingPair)
{
    const GridData& grid = m_GridData;
    const QString lineEnd = QLatin1String(GridExportLineEnd);
    const QString separator = gridExportSeparator();
    const QString nodataText = gridExportNumber(grid.nodata, 12);
    QString unitText;
    // A sum of count values in display units; none when the unit pair is missing.
    const auto convert = [&](double value, int count) -> std::optional<double> {
        QString label;
        if (exportConversion(value, count, metric, label, missingPair))
            return value;
        return std::nullopt;
    };
    const auto convertedText = [&](double value, int count, int divisor) {
        const std::optional<double> converted = convert(value, count);
        // The sum is converted together with its count before dividing. Passing the count as
        // divisor gives the average: a sum of 120 over 4 values prints the converted value divided
        // by 4.
        return converted ? gridExportNumber(*converted / divisor, 3) : nodataText;
    };
    const auto loadStep = [&store](const QString& key) {
        GridResult step;
        store.load(key, step);
        return step;
    };
    const auto writeStepLines = [&]() {
        for (const QString& key : keys) {
            const GridResult step = loadStep(key);
            out << step.year << '\t' << step.month << '\t'
                << convertedText(step.sumOfCellValues, step.numberOfCellValues, 1) << '\t' << step.numberOfCellValues
                << '\t';
            // A step without values prints N/A instead of dividing by zero; the customary variant
            // pads it with a leading blank.
            if (step.numberOfCellValues != 0)
                out << convertedText(step.sumOfCellValues, step.numberOfCellValues, step.numberOfCellValues);
            else
                out << (metric ? "N/A " : " N/A ");
            out << lineEnd;
        }
    };
    // The short export holds only the column header and one line per step.
    if (!full) {
        out << "Year Month SumOfCellValues NumberOfCellValues AverageCellValue" << lineEnd;
        writeStepLines();
        return;
    }

    // The overall sum gives the unit text of the file.
    double overallSum = grid.sumOfCellValues;
    const int overallCount = grid.numberOfCellValues;
    // The overall sum is converted in place, and this conversion also sets the unit text used in
    // the metadata.
    const bool overallConverted = exportConversion(overallSum, overallCount, metric, unitText, missingPair);
    const QString intervalName = exportIntervalName(m_Interval);

    QDate spanFirst;
    QDate spanLast;
    exportSpan(store, keys, spanFirst, spanLast);

    out << separator << lineEnd << "[Metadata]" << lineEnd;
    // The metric variant always writes the grid type's name line; the customary one writes it only
    // for a positive id.
    if (metric || m_GridTypeID > 0)
        out << (g_AppData ? g_AppData->m_DBGridTypeTable.m_NameByID.value(QString::number(m_GridTypeID)) : QString())
            << lineEnd;
    out << "Exported by Quorvel Explorer" << lineEnd << separator << lineEnd;
    // The customary variant skips the span block when the interval is 0.
    if (metric || m_Interval != 0) {
        const QLocale locale = QLocale::system();
        out << "Observation Time Span = " << locale.toString(spanFirst, QLocale::ShortFormat) << " to "
            << locale.toString(spanLast, QLocale::ShortFormat) << lineEnd;
        out << "Observation Interval = " << intervalName << lineEnd;
        out << "Number of Observations = " << keys.size() << lineEnd;
        out << "Unit of Observed Cell Values = " << unitText << lineEnd;
    }
    out << "NODATA_value = " << nodataText << lineEnd;
    // Without any counted values no average line is written, which avoids a division by zero.
    if (grid.numberOfCellValues != 0) {
        const QString average = overallConverted ? gridExportNumber(overallSum / overallCount, 3) : nodataText;
        if (metric)
            out << "Average Cell Value = " << average << lineEnd;
        else
            out << intervalName << " Average Cell Value = " << average << lineEnd;
    }
    out << separator << lineEnd << "[Time Series]" << lineEnd
        << "Time series data of the grid over the time span. Cells with NODATA_Values are excluded." << lineEnd
        << "Format:" << lineEnd << "Year Month SumOfCellValues NumberOfCellValues AverageCellValue" << lineEnd
        << separator << lineEnd;
    writeStepLines();

    const auto writeGridHeader = [&]() {
        out << "ncols  " << grid.ncols << lineEnd << "nrows  " << grid.nrows << lineEnd << "xllcorner  "
            << gridExportNumber(grid.xllcorner, 6) << lineEnd << "yllcorner  " << gridExportNumber(grid.yllcorner, 6)
            << lineEnd << "cellsize  " << gridExportNumber(grid.cellsize, 9) << lineEnd << "NODATA_value  "
            << nodataText << lineEnd;
    };
    // Rows from the north down, each cell from the west followed by one blank.
    const auto writeMatrix = [&](const std::function<QString(int)>& cellText) {
        // Cell indices are r·ncols + c with row 0 at yllcorner. With 3 columns and 2 rows, the
        // first printed line holds cells 3, 4, 5 and the second holds 0, 1, 2.
        for (int r = grid.nrows - 1; r >= 0; --r) {
            for (int c = 0; c < grid.ncols; ++c)
                out << cellText(r * grid.ncols + c) << ' ';
            out << lineEnd;
        }
    };
    const auto writeMatrixTitle = [&](const char* title) {
        out << separator << lineEnd << title << lineEnd
            << "The coordinates of the lower-left corner of the grid (xllcorner, yllcorner) are expressed in" << lineEnd
            << "WGS84 (longitude, latitude). The cell size (cellsize) of the grid is expressed in decimal degree."
            << lineEnd << separator << lineEnd;
        writeGridHeader();
    };

    out << separator << lineEnd << (metric ? "Cell Area [km^2]" : "[Cell Area] [acre]") << lineEnd << separator
        << lineEnd;
    writeGridHeader();
    // These factors convert square metres to square kilometres or to acres.
    const double areaFactor = metric ? 0.000001 : 0.000247105381;
    writeMatrix([&](int cell) {
        // A cell beyond the area list prints the NODATA text.
        return cell < m_CellAreas.size() ? gridExportNumber(m_CellAreas.at(cell) * areaFactor, 6) : nodataText;
    });

    const auto cellAggregate = [&](int cell, bool average) {
        // Cells outside the sum or count lists, or with no counted values, print the NODATA text.
        if (cell >= grid.cellSums.size() || cell >= grid.cellCounts.size() || grid.cellCounts.at(cell) <= 0)
            return nodataText;
        const int count = grid.cellCounts.at(cell);
        return convertedText(grid.cellSums.at(cell), count, average ? count : 1);
    };
    writeMatrixTitle(metric ? "Average cell values over the time span" : "[Average cell values over the time span]");
    writeMatrix([&](int cell) { return cellAggregate(cell, true); });
    // The sum matrix is always written in the metric variant, but in the customary one only when
    // the grid type aggregates by sum.
    if (metric || m_AggregateSum) {
        writeMatrixTitle(metric ? "Sum of cell values over the time span." : "[Sum of Cell Values over the Time Span]");
        writeMatrix([&](int cell) { return cellAggregate(cell, false); });
    }

    // An object version of 1.0 or below ends the file after the span matrices.
    if (m_Version.toDouble() <= 1.0)
        return;
    out << separator << lineEnd
        << (metric ? "Cell values of individual observations within the time span."
                   : "[Cell values of individual observations within the Time Span]")
        << lineEnd << "Format: " << lineEnd << "Repeat the following records for each individual observation."
        << lineEnd << "  Year Month" << lineEnd << "  Matrix of cell values" << lineEnd << separator << lineEnd;
    for (const QString& key : keys) {
        const GridResult step = loadStep(key);
        out << step.year << ' ' << step.month << lineEnd;
        writeMatrix([&](int cell) {
            // Values within 0.001 of nodata, or beyond a step's shorter value list, print the
            // NODATA text.
            if (cell >= step.values.size() || XUtility::isNearlyEqual(step.values.at(cell), grid.nodata, 0.001))
                return nodataText;
            // Each step value is converted on its own, with count 1 and divisor 1.
            return convertedText(step.values.at(cell), 1, 1);
        });
    }
}
