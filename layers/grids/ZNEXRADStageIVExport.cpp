// The NEXRAD Stage IV text reports: metadata, the area's time series, the cells with their areas and
// centres, the per-cell mean and sum over the span and every stored step's values, in metric units
// with km² or in customary units with acres. Lines end with CR LF; the file replaces an old one only
// when it is complete.
#include "layers/grids/ZNEXRADStageIV.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "charts/XEnum.h"
#include "layers/grids/GridReportFile.h"
#include "layers/grids/GridStepStore.h"
#include "layers/grids/NexradSt4PrecipGridResult.h"

#include <QLocale>
#include <QMetaEnum>
#include <QTextStream>

#include <optional>

namespace {

// x rounded to the decimals and written in the format and precision of QString::arg.
QString nexradReportNumber(double value, int decimals, char format, int precision)
{
    // Rounds first and then formats with field width 0, so 'G' drops trailing zeros: 1.23456789
    // with 6 decimals, 'G' and 12 becomes 1.234568 and is written as "1.234568".
    return QStringLiteral("%1").arg(XUtility::roundToDecimals(value, decimals), 0, format, precision);
}

} // namespace

void ZNEXRADStageIV::ExportTSV()
{
    // Each link of the chain is checked, so without app data or user data the customary report is
    // written.
    const bool metric = g_AppData && g_AppData->m_UserData && g_AppData->m_UserData->m_UnitSystemID == 2;
    if (metric)
        exportTimeSeriesMetric();
    else
        exportTimeSeriesCustomary();
}

void ZNEXRADStageIV::exportTimeSeriesMetric()
{
    exportTimeSeries(true);
}

void ZNEXRADStageIV::exportTimeSeriesCustomary()
{
    exportTimeSeries(false);
}

// Every section reads the same key list in the store's order; the first and last keys' steps fix
// the span, and each later loop loads its steps again from the store.
void ZNEXRADStageIV::exportTimeSeries(bool metric)
{
    GridStepStore store(*this, GridStepStore::Reading);
    const QStringList keys = store.keys();
    // An empty store warns and returns before any file is asked for.
    if (keys.isEmpty()) {
        GridReportFile::warn(QStringLiteral("No data to be exported.\n"));
        return;
    }
    GridReportFile report;
    // A failed open returns with no warning of its own.
    if (!report.open())
        return;

    const GridData& grid = m_GridData;
    const QString lineEnd = QStringLiteral("\r\n");
    const QString separator = QString(98, QLatin1Char('-')) + lineEnd;
    // Computed once so that each missing value, unconverted value and missing average is written
    // as the same text.
    const QString nodataText = nexradReportNumber(grid.nodata, 12, 'G', 12);
    // Used only inside the missing-pair warning text.
    const int targetUnit = metric ? 105 : 93;
    // Holds the last pair that failed; the single warning after the file is finished reports it
    // once.
    QString missingPair;
    // A value that stands for count values in the report's units; none when the unit table lacks
    // the pair (the value is then written as the NODATA text).
    const auto convert = [&](double value, int count, QString* unit = nullptr) -> std::optional<double> {
        // The label is set even when the pair is missing, so the header still shows a unit.
        QString label;
        const bool converted = metric ? metricUnitLabel(grid.unitID, value, label, count)
                                      : customaryUnitLabel(grid.unitID, value, label, count);
        if (unit)
            *unit = label;
        if (converted)
            return value;
        missingPair = QStringLiteral("%1 to unit %2").arg(grid.unitID).arg(targetUnit);
        return std::nullopt;
    };
    const auto loadStep = [&store](const QString& key) {
        NexradSt4PrecipGridResult step;
        store.load(key, step);
        return step;
    };

    QString unit;
    // The whole record's sum and count; this first call also supplies the unit line of the
    // metadata.
    const std::optional<double> overall = convert(grid.sumOfCellValues, grid.numberOfCellValues, &unit);
    const NexradSt4PrecipGridResult firstStep = loadStep(keys.first());
    const NexradSt4PrecipGridResult lastStep = loadStep(keys.last());
    const QDate spanFirst(firstStep.year, firstStep.month, 1);
    // From the first day of the first step's month to the last day of the last step's month: a
    // last step in a leap-year February gives 1 March minus one day, the 29th.
    const QDate spanLast = QDate(lastStep.year, lastStep.month, 1).addMonths(1).addDays(-1);
    const QLocale locale = QLocale::system();
    // Six-hourly counts as hourly here, so both intervals write the hour column in the time series
    // and step headers.
    const bool hourly = m_Interval == XEnum::Hourly || m_Interval == XEnum::Six_Hourly;

    QTextStream& out = report.stream();
    out << separator;
    if (metric)
        out << "[Metadata]" << lineEnd;
    // The grid type name is looked up by its id as text; without app data the line is empty.
    out << (g_AppData ? g_AppData->m_DBGridTypeTable.m_NameByID.value(QString::number(m_GridTypeID)) : QString())
        << lineEnd << "Exported by Quorvel Explorer" << lineEnd << separator;
    out << "Observation Time Span = " << locale.toString(spanFirst, QLocale::ShortFormat) << " to "
        << locale.toString(spanLast, QLocale::ShortFormat) << lineEnd;
    // An interval with no enum key gives a null name, which is written as an empty value.
    const char* intervalName = QMetaEnum::fromType<XEnum::TimeInterval>().valueToKey(m_Interval);
    out << "Observation Interval = " << QLatin1String(intervalName ? intervalName : "") << lineEnd;
    out << "Number of Observations = " << keys.size() << lineEnd;
    out << "Unit of Observed Cell Values = " << unit << lineEnd;
    out << "NODATA_value = " << nodataText << lineEnd;
    // Skipped for a record without values, so there is no division by zero.
    if (grid.numberOfCellValues != 0)
        out << " Average Cell Value = "
            << (overall ? nexradReportNumber(*overall / grid.numberOfCellValues, 9, 'G', 9) : nodataText) << lineEnd;

    // The area's time series: daily and finer steps only.
    if (m_Interval == XEnum::Daily || hourly) {
        out << separator << "[Time Series]" << lineEnd << "Time series data of the grid over the time span" << lineEnd
            << (hourly ? "Format: Year Month Day Hour SumOfCellValues NumberOfCellValues AverageCellValue"
                       : "Format: Year Month Day SumOfCellValues NumberOfCellValues AverageCellValue")
            << lineEnd << separator;
        for (const QString& key : keys) {
            const NexradSt4PrecipGridResult step = loadStep(key);
            out << step.year << ' ' << step.month << ' ' << step.day << ' ';
            if (hourly)
                out << step.hour << ' ';
            const int count = step.numberOfCellValues;
            const std::optional<double> sum = convert(step.sumOfCellValues, count);
            out << (sum ? nexradReportNumber(*sum, 6, 'G', 12) : nodataText) << ' ' << count << ' ';
            // A step without values writes N/A instead of dividing by zero.
            if (count == 0)
                out << " N/A " << lineEnd;
            else
                out << (sum ? nexradReportNumber(*sum / count, 9, 'G', 12) : nodataText) << lineEnd;
        }
    }

    // Clamped to 1 so that the column and row split of each index never divides or takes a
    // remainder by zero.
    const int ncols = qMax(1, grid.ncols);
    out << separator << "Cell index [COL] [ROW] pairs:" << lineEnd;
    if (metric)
        out << "COL and ROW are zero-based." << lineEnd << "The dimension of the original grid: NCOLS = "
            << grid.ncols << "; NROWS = " << grid.nrows << lineEnd;
    else
        out << "based on the original grid with NCOLS = " << grid.ncols << " and NROWS = " << grid.nrows << lineEnd;
    out << separator;
    // With ncols 1121, index 2243 is written as "1 2" in the metric report and "2 3" in the
    // customary one.
    const int base = metric ? 0 : 1;
    for (int index : qAsConst(m_CellsInArea))
        out << index % ncols + base << ' ' << index / ncols + base << ' ';
    out << lineEnd;

    out << separator << "Cell Area " << (metric ? "[km^2]" : "[acre]") << lineEnd << separator;
    // Cell areas are multiplied from square metres into km² (1e-6) or acres (0.000247105381 per
    // m²).
    const double areaFactor = metric ? 1e-6 : 0.000247105381;
    for (double area : qAsConst(m_CellAreas))
        out << nexradReportNumber(area * areaFactor, 6, 'G', 12) << ' ';
    out << lineEnd;

    out << separator
        << (metric ? "[WGS-84 (Longitude, Latitude) Coordinates of Cell Centers]"
                   : "WGS-84 (Longitude, Latitude) coordinates of cell centers:")
        << lineEnd << separator;
    for (int index : qAsConst(m_CellsInArea)) {
        double latitude = 0.0;
        double longitude = 0.0;
        // The transform takes one-based positions, so the zero-based column and row of the index
        // are each shifted by one.
        hrapToLatLon(index % ncols + 1, index / ncols + 1, latitude, longitude);
        out << nexradReportNumber(longitude, 6, 'f', 6) << ' ' << nexradReportNumber(latitude, 6, 'f', 6) << ' ';
    }
    out << lineEnd;
    if (metric)
        out << lineEnd;

    // The shorter of the two lists, so that neither the sums nor the counts are read past their
    // end.
    const int cells = qMin(grid.cellSums.size(), grid.cellCounts.size());
    const auto writeMeans = [&](const char* title) {
        out << separator << title << lineEnd << "Format: Space-separated values" << lineEnd << separator;
        for (int i = 0; i < cells; ++i) {
            const int count = grid.cellCounts.at(i);
            // A cell with no counted steps writes NODATA and is never divided or converted.
            const std::optional<double> sum = count > 0 ? convert(grid.cellSums.at(i), count) : std::nullopt;
            out << (sum ? nexradReportNumber(*sum / count, 9, 'f', 9) : nodataText) << ' ';
        }
        out << lineEnd;
    };
    const auto writeSums = [&](const char* title) {
        out << separator << title << lineEnd << "Format: Space-separated values" << lineEnd << separator;
        for (int i = 0; i < cells; ++i) {
            // Unlike the means, sums are converted even for a count of zero.
            const std::optional<double> sum = convert(grid.cellSums.at(i), grid.cellCounts.at(i));
            out << (sum ? nexradReportNumber(*sum, 9, 'G', 12) : nodataText) << ' ';
        }
        out << lineEnd;
    };
    // The two reports write the means and sums in opposite order.
    if (metric) {
        writeMeans("[Average Cell Values over the time span]");
        writeSums("[Sum of observed values at individual cells over the time span]");
    } else {
        writeSums("Sum of observed values at individual cells over the time span");
        writeMeans("Average Cell Values over the time span");
    }

    out << separator
        << (metric ? "[Cell Values of individual observations within the Time Span]"
                   : "Cell values of individual observations within the time span.")
        << lineEnd
        << (metric ? "Format: The following records are saved for each individual observation."
                   : "Format: The following records are saved for each individual observations.")
        << lineEnd << "  1. Year Month Day [Hour]" << lineEnd << "  2. Space-separated cell values" << lineEnd
        << "Note: [Hour] appears only if the Observation Interval is Hourly or 6-Hourly." << lineEnd << separator;
    for (const QString& key : keys) {
        const NexradSt4PrecipGridResult step = loadStep(key);
        out << step.year << ' ' << step.month << ' ' << step.day << ' ';
        if (hourly)
            out << step.hour << ' ';
        out << lineEnd;
        for (double value : qAsConst(step.values)) {
            // A cell without data keeps the NODATA text: converted it would read as a value.
            const std::optional<double> converted =
                XUtility::isNearlyEqual(value, grid.nodata, 0.001) ? std::nullopt : convert(value, 1);
            if (converted)
                out << *converted << ' ';
            else
                out << nodataText << ' ';
        }
        out << lineEnd;
    }

    // The missing-pair warning is shown only when the file was written; a failed finish gives only
    // the write warning.
    if (!report.finish())
        GridReportFile::warn(QStringLiteral("Could not open the selected file for writing.\n"));
    else if (!missingPair.isEmpty())
        GridReportFile::warn(QStringLiteral("The unit conversion table has no factor from unit %1. "
                                           "Those values were written as NODATA_value.\n").arg(missingPair));
}
