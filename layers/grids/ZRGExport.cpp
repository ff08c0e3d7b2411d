// The rectilinear grid's text report, metric or US customary: metadata, the time series of the
// stored steps, and the cell areas, span sums, span averages and every step's values over the
// window of the area cells, each matrix headed by the window's azimuth, widths and heights.
#include "layers/grids/ZRG.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "layers/grids/GridStepStore.h"

#include <QLocale>
#include <QTextStream>

#include <functional>

namespace {

// Formats with 'G' at 15 significant digits by default, so a whole number such as 12.0 prints as
// "12" and very large or small values switch to exponent form.
QString rgReportNumber(double value, int precision = 15)
{
    return QStringLiteral("%1").arg(value, 0, 'G', precision);
}

} // namespace

// Writes the sections in this order: metadata, time series, cell areas, the optional span sums,
// the span averages, and then one matrix per step. The per-step matrices are left out for a metric
// report whose interval is 0. Every exportConversion call receives missingPair.
void ZRG::writeExport(QTextStream& out, GridStepStore& store, const QStringList& keys, bool metric, bool /*full*/,
                      QString& missingPair)
{
    const GridData& grid = m_GridData;
    // Every line of the report ends with CR LF, including the rows of each matrix.
    const char* const lineEnd = "\r\n";
    const QString separator = QString(98, QLatin1Char('-'));
    const QString nodataText = rgReportNumber(grid.nodata);
    // The result of store.load is not checked, so the caller gets whatever the step holds after
    // the call.
    const auto loadStep = [&store](const QString& key) {
        GridResult step;
        store.load(key, step);
        return step;
    };
    // A sum of count values in the report's units, or the NODATA text when the unit table lacks
    // the pair.
    const auto convertedText = [&](double value, int count, int divisor) {
        QString label;
        if (!exportConversion(value, count, metric, label, missingPair))
            return nodataText;
        // The conversion works on the whole sum, and only then divides. A divisor of 1 gives the
        // sum, and a divisor equal to count gives the average: a sum of 30 over 3 values with
        // divisor 3 prints 10.
        return rgReportNumber(value / divisor);
    };

    QString unitText;
    double total = grid.sumOfCellValues;
    // total is converted in place and unitText takes the report's unit. When the conversion fails,
    // the average line falls back to the NODATA text.
    const bool totalConverted = exportConversion(total, grid.numberOfCellValues, metric, unitText, missingPair);
    const QString intervalName = exportIntervalName(m_Interval);
    QDate spanFirst;
    QDate spanLast;
    // exportSpan fills the first and last dates shown in the span line from the stored steps'
    // keys.
    exportSpan(store, keys, spanFirst, spanLast);

    out << separator << lineEnd << "[Metadata]" << lineEnd;
    // The grid type name is looked up with the id as a string. Without application data, the line
    // is left blank.
    if (m_GridTypeID > 0)
        out << (g_AppData ? g_AppData->m_DBGridTypeTable.m_NameByID.value(QString::number(m_GridTypeID)) : QString())
            << lineEnd;
    out << "Exported by Quorvel Explorer" << lineEnd << separator << lineEnd;
    // A grid with no interval has no time span, so the span, interval, count and unit lines are
    // skipped.
    if (m_Interval != 0) {
        const QLocale locale = QLocale::system();
        out << QStringLiteral("Observation Time Span = %1 to %2")
                   .arg(locale.toString(spanFirst, QLocale::ShortFormat), locale.toString(spanLast, QLocale::ShortFormat))
            << lineEnd;
        out << "Observation Interval = " << intervalName << lineEnd;
        out << "Number of Observations = " << keys.size() << lineEnd;
        out << "Unit of Observed Cell Values = " << unitText << lineEnd;
    }
    out << "NODATA_value = " << nodataText << lineEnd;
    // The average is written only when values were counted, which keeps the division away from
    // zero.
    if (grid.numberOfCellValues != 0) {
        const QString average = totalConverted ? rgReportNumber(total / grid.numberOfCellValues) : nodataText;
        // The label depends on the report: a US customary report uses the plain label, a metric
        // report with interval 0 adds a leading blank, and any other report puts the interval name
        // first.
        if (!metric)
            out << "Average Cell Value = ";
        else if (m_Interval == 0)
            out << " Average Cell Value = ";
        else
            out << intervalName << " Average Cell Value = ";
        out << average << lineEnd;
    }

    out << separator << lineEnd << "[Time Series]" << lineEnd
        << "Time series data of the grid over the time span. Cells with NODATA_Values are excluded." << lineEnd
        << "Format:" << lineEnd << "Year Month Day SumOfCellValues NumberOfCellValues AverageCellValue" << lineEnd
        << separator << lineEnd;
    for (const QString& key : keys) {
        const GridResult step = loadStep(key);
        const int count = step.numberOfCellValues;
        out << step.year << '\t' << step.month << '\t' << step.day << '\t'
            << convertedText(step.sumOfCellValues, count, 1) << '\t' << count << '\t';
        // A step with no values prints "N/A" instead of dividing by zero.
        if (count == 0)
            out << "N/A " << lineEnd;
        else
            out << convertedText(step.sumOfCellValues, count, count) << lineEnd;
    }

    // The window of the area cells; each of its cells carries its area-cell entry, or -1.
    const int ncols = grid.ncols;
    // When a bound is inverted, the window is empty: both sizes are 0, entries stays empty, and
    // every matrix has only its header.
    const bool hasWindow = m_MinColumn <= m_MaxColumn && m_MinRow <= m_MaxRow;
    const int windowColumns = hasWindow ? m_MaxColumn - m_MinColumn + 1 : 0;
    const int windowRows = hasWindow ? m_MaxRow - m_MinRow + 1 : 0;
    QHash<int, int> areaCells;
    areaCells.reserve(m_CellsInArea.size());
    for (int cell : qAsConst(m_CellsInArea))
        areaCells.insert(cell, 0);
    QList<int> entries;
    entries.reserve(windowColumns * windowRows);
    // k numbers the window's area cells in row-major window order. That number is used as the
    // index into cellSums, cellCounts and each step's values, and cells outside the area get -1.
    int k = 0;
    for (int r = m_MinRow; hasWindow && r <= m_MaxRow; ++r) {
        for (int c = m_MinColumn; c <= m_MaxColumn; ++c)
            entries.append(areaCells.contains(r * ncols + c) ? k++ : -1);
    }
    double west = 0.0;
    double south = 0.0;
    // The lower-left map corner of the window's bottom-left cell is converted back to latitude and
    // longitude. If the window has no corners, both stay 0.
    const QList<ZPoint2D> lowerLeft = hasWindow ? cellCorners(m_MinColumn, m_MaxRow) : QList<ZPoint2D>();
    if (lowerLeft.size() == 4)
        XUtility::mercatorToGeodetic(lowerLeft.at(3).x, lowerLeft.at(3).y, QStringLiteral("WGE"), &south, &west,
                                     QStringLiteral("WGE"));

    // The grid block over the window; cellText gets the cell's grid index and area-cell entry.
    const auto writeBlock = [&](bool unitLine, const std::function<QString(int cell, int entry)>& cellText) {
        out << "ncols  " << windowColumns << lineEnd << "nrows  " << windowRows << lineEnd;
        out << "xllcorner  " << rgReportNumber(XUtility::roundToDecimals(west, 6)) << lineEnd;
        out << "yllcorner  " << rgReportNumber(XUtility::roundToDecimals(south, 6)) << lineEnd;
        out << "cellsize  -1" << lineEnd << "NODATA_value  " << nodataText << lineEnd;
        // The unit the values are written in: the report's own where the conversion changed it
        // (temperatures, lengths), else the grid's.
        if (unitLine)
            out << "unit " << (unitText.isEmpty() || unitText == QLatin1String("-") ? grid.unitAbbreviation : unitText)
                << lineEnd;
        out << "azimuth " << grid.azimuth << lineEnd << "ndx " << windowColumns << lineEnd << "dx ";
        for (int c = m_MinColumn; hasWindow && c <= m_MaxColumn; ++c)
            out << m_ColumnWidths.value(c) << ' ';
        out << lineEnd << "ndy " << windowRows << lineEnd << "dy ";
        for (int r = m_MinRow; hasWindow && r <= m_MaxRow; ++r)
            out << m_RowHeights.value(r) << ' ';
        out << lineEnd << "matrix" << lineEnd;
        // The window cell comes from i. With a window 3 columns wide starting at row 2 and column
        // 1, i = 4 gives r = 3 and c = 2.
        for (int i = 0; i < entries.size(); ++i) {
            const int r = m_MinRow + i / windowColumns;
            const int c = m_MinColumn + i % windowColumns;
            out << cellText(r * ncols + c, entries.at(i));
            if ((i + 1) % windowColumns == 0)
                out << lineEnd;
        }
    };
    const auto heading = [&](const char* title) {
        out << separator << lineEnd << title << lineEnd << separator << lineEnd;
    };

    heading(metric ? "[Cell Area] [km^2]" : "[Cell Area] [acre]");
    writeBlock(false, [&](int cell, int) {
        const double area = m_CellAreas.value(cell);
        // The areas are width times height as stored, converted with 1e-06 for km² and
        // 0.000247105381 for acres. A 1000 by 500 cell prints 0.5 km², or about 123.55 acres.
        return metric ? rgReportNumber(XUtility::roundToDecimals(area * 1e-06, 6), 12) + QLatin1Char(' ')
                      : rgReportNumber(area * 0.000247105381, 15) + QLatin1Char(' ');
    });
    // An area cell's span sum converted with its count, or its average; NODATA without a value.
    const auto aggregateText = [&](int entry, bool average) {
        // value() returns 0 for -1 or any other out-of-range entry, so cells outside the area fall
        // to NODATA.
        const int count = grid.cellCounts.value(entry);
        if (entry < 0 || entry >= grid.cellSums.size() || count <= 0)
            return nodataText + QLatin1Char(' ');
        return convertedText(grid.cellSums.at(entry), count, average ? count : 1) + QLatin1Char(' ');
    };
    // The sum block carries a unit line only in the US customary report.
    if (m_AggregateSum) {
        heading("Sum of observed values at individual cells over the time span");
        writeBlock(!metric, [&](int, int entry) { return aggregateText(entry, false); });
    }
    out << lineEnd;
    heading("Average Cell Values over the time span");
    writeBlock(true, [&](int, int entry) { return aggregateText(entry, true); });

    // A metric report of a grid with no interval ends after the averages.
    if (metric && m_Interval == 0)
        return;
    out << lineEnd << separator << lineEnd
        << (metric ? "[Cell Values of individual observations within the time span]"
                   : "[Cell Values of individual observations within the Time Span]")
        << lineEnd << "Format: " << lineEnd << "Repeat the following records for each individual observation."
        << lineEnd << "  Year Month Day" << lineEnd << "  Matrix of cell values" << lineEnd << separator << lineEnd;
    for (const QString& key : keys) {
        // A step that cannot be read or holds fewer values shows NODATA for the missing cells.
        const GridResult step = loadStep(key);
        out << step.year << ' ' << step.month << ' ' << step.day << lineEnd;
        for (int i = 0; i < entries.size(); ++i) {
            const int entry = entries.at(i);
            // A value within 0.001 of NODATA is written as NODATA. Every other value is converted
            // alone, with a count of 1.
            if (entry >= 0 && entry < step.values.size()
                && !XUtility::isNearlyEqual(step.values.at(entry), grid.nodata, 0.001))
                out << convertedText(step.values.at(entry), 1, 1) << ' ';
            else
                out << nodataText << ' ';
            if ((i + 1) % windowColumns == 0)
                out << lineEnd;
        }
    }
}
