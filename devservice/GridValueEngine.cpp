/*
 * Computes synthetic grid values and writes the payload of a grid request. write expands the
 * request into steps (dates) and cells and checks the size limits. A first pass over every cell
 * and step builds the totals, minimum, maximum and per-cell lists; a second pass writes one record
 * per step. value() gives a number from type, cell and date, scaled by the type's multiplier,
 * while unrequested cells and cells on the NODATA pattern give the type's nodata. cellsOfBlock
 * decodes a gzip block of little-endian 32-bit cell indices.
 */
#include "devservice/GridValueEngine.h"

#include "charts/XEnum.h"
#include "devservice/PageWriter.h"

#include <QDate>
#include <QSet>
#include <QtEndian>

#include <zlib.h>

#include <cfloat>

namespace {

// The most values one answer carries (cells times steps), and the most steps.
constexpr qint64 kMaxGridValues = 20000000;
// The step loops stop one step past this limit, so the check after them catches an oversized
// request without building an unbounded list.
constexpr int kMaxGridSteps = 200000;

// A chunk date: "yyyy.MMdd", or "yyyy.MM" for the first (start) or last (end) day of a month.
QDate chunkDate(const QString& text, bool end)
{
    // For example, "2020.02" gives 1 Feb 2020 as a start and 29 Feb 2020 as an end (the first day
    // plus one month, less one day); lengths other than 7 and 9 give an invalid date.
    if (text.size() == 7) {
        const QDate first = QDate::fromString(text, QStringLiteral("yyyy.MM"));
        return end && first.isValid() ? first.addMonths(1).addDays(-1) : first;
    }
    return text.size() == 9 ? QDate::fromString(text, QStringLiteral("yyyy.MMdd")) : QDate();
}

} // namespace

GridValueEngine::GridValueEngine(GridFamily family, const GridType& type)
    : m_Family(family), m_Type(type)
{
    // A zero multiplier is taken as 1, so the served values cannot all collapse to zero.
    if (m_Type.multiplier == 0.0)
        m_Type.multiplier = 1.0;
}

double GridValueEngine::value(int gridTypeID, int cell, int year, int month, int day, int hour)
{
    // Example: type 1, cell 3, 2020-01-01 hour 0 gives 21 + 10100 + 3 + 2 + 0 + 11 = 10137; 10137
    // % 40 = 17, so the value is 0.25 × 18 = 4.5. Values run from 0.25 to 10 in steps of 0.25.
    const qint64 mix = qint64(cell) * 7 + year * 5 + month * 3 + day * 2 + hour + qint64(gridTypeID) * 11;
    return 0.25 * double(1 + mix % 40);
}

bool GridValueEngine::isNoDataCell(int cell)
{
    // Cells 5, 34, 63 and so on hold no data.
    return cell % 29 == 5;
}

bool GridValueEngine::cellsOfBlock(const QByteArray& block, int maxCells, QList<int>& cells)
{
    cells.clear();
    // An empty block means no cells and counts as valid.
    if (block.isEmpty())
        return true;
    // Window bits 31 (15 plus 16) make zlib expect a gzip header and trailer.
    z_stream z{};
    if (inflateInit2(&z, 31) != Z_OK)
        return false;
    // Each index takes four bytes, so limit is the largest plain size accepted.
    const qint64 limit = qint64(maxCells) * 4;
    // The buffer starts at no more than 1 MiB, plus 4 spare bytes so that output beyond the limit
    // can be seen.
    QByteArray plain(int(qMin<qint64>(limit, 1 << 20)) + 4, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(block.constData()));
    z.avail_in = static_cast<uInt>(block.size());
    int rc = Z_OK;
    while (rc == Z_OK) {
        // A full buffer doubles, up to limit + 4; if it is already that large and full, inflation
        // stops with rc still Z_OK, which fails below.
        if (qint64(z.total_out) >= plain.size()) {
            if (plain.size() > limit)
                break;
            plain.resize(int(qMin<qint64>(qint64(plain.size()) * 2, limit + 4)));
        }
        z.next_out = reinterpret_cast<Bytef*>(plain.data()) + z.total_out;
        z.avail_out = static_cast<uInt>(plain.size() - int(z.total_out));
        rc = inflate(&z, Z_NO_FLUSH);
    }
    const qint64 size = qint64(z.total_out);
    inflateEnd(&z);
    // Fails for a truncated or damaged stream, for more than maxCells indices, or for a length
    // that is not a multiple of four.
    if (rc != Z_STREAM_END || size > limit || size % 4 != 0)
        return false;
    const uchar* at = reinterpret_cast<const uchar*>(plain.constData());
    for (qint64 i = 0; i < size; i += 4)
        cells.append(qFromLittleEndian<qint32>(at + i));
    return true;
}

int GridValueEngine::requestedCells(const Request& request)
{
    // A window of columns 2 to 5 and rows 0 to 3 asks for 3 × 3 = 9 cells; reversed bounds count
    // as zero.
    return request.useCellIndex ? request.cellIndex.size()
                                : qMax(0, request.col1 - request.col0) * qMax(0, request.row1 - request.row0);
}

bool GridValueEngine::steps(const Request& request, QList<Step>& steps, QString& error) const
{
    const QDate first = chunkDate(request.startText, false);
    const QDate last = chunkDate(request.endText, true);
    if (!first.isValid() || !last.isValid()) {
        error = QStringLiteral("Invalid chunk dates '%1' to '%2'.").arg(request.startText, request.endText);
        return false;
    }
    // An undefined interval becomes monthly, and any value outside the five listed intervals is
    // refused.
    int interval = request.interval == XEnum::Undefined ? int(XEnum::Monthly) : request.interval;
    if (interval != XEnum::Hourly && interval != XEnum::Six_Hourly && interval != XEnum::Daily
        && interval != XEnum::Monthly && interval != XEnum::Annual) {
        error = QStringLiteral("Invalid interval %1.").arg(request.interval);
        return false;
    }
    // The finest steps the family's payload form carries.
    if (m_Family == GridFamily::SquareGrid && interval < XEnum::Monthly)
        interval = XEnum::Monthly;
    // Treats smaller interval values as finer steps and raises them to the family's finest.
    if (m_Family == GridFamily::CMIP && interval < XEnum::Daily)
        interval = XEnum::Daily;

    steps.clear();
    if (interval == XEnum::Annual) {
        for (int year = first.year(); year <= last.year() && steps.size() <= kMaxGridSteps; ++year)
            steps.append({year, 1, 0, 0});
    } else if (interval == XEnum::Monthly) {
        // Monthly steps start on the first of the start month and include every month whose first
        // day is not after last; 2020.0115 to 2020.03 gives January, February and March.
        for (QDate month(first.year(), first.month(), 1); month <= last && steps.size() <= kMaxGridSteps;
             month = month.addMonths(1))
            steps.append({month.year(), month.month(), 0, 0});
    } else {
        // Six-hourly over two days gives 8 steps, at hours 0, 6, 12 and 18 of each day.
        const int hourStep = interval == XEnum::Hourly ? 1 : interval == XEnum::Six_Hourly ? 6 : 24;
        for (QDate day = first; day <= last && steps.size() <= kMaxGridSteps; day = day.addDays(1)) {
            for (int hour = 0; hour < 24; hour += hourStep)
                steps.append({day.year(), day.month(), day.day(), hour});
        }
    }
    if (steps.size() > kMaxGridSteps) {
        error = QStringLiteral("The request asks for more than %1 steps.").arg(kMaxGridSteps);
        return false;
    }
    return true;
}

bool GridValueEngine::cells(const Request& request, QList<Cell>& cells, QString& error) const
{
    cells.clear();
    // Computed in 64 bits, so a large grid cannot overflow the product.
    const qint64 gridCells = qint64(m_Type.columns) * m_Type.rows;
    const bool window = m_Family == GridFamily::SquareGrid || m_Family == GridFamily::CMIP;
    // For NEXRAD and rectilinear grids, each listed index must lie in the whole grid and is
    // answered in list order, duplicates included.
    if (!window && request.useCellIndex) {
        for (int index : request.cellIndex) {
            if (index < 0 || index >= gridCells) {
                error = QStringLiteral("Cell %1 is not in grid type %2.").arg(index).arg(m_Type.id);
                return false;
            }
            cells.append({index, true});
        }
        return true;
    }
    // col1 and row1 are exclusive bounds, so col1 may equal the column count.
    if (request.col0 < 0 || request.col0 > request.col1 || request.col1 > m_Type.columns || request.row0 < 0
        || request.row0 > request.row1 || request.row1 > m_Type.rows) {
        error = QStringLiteral("The window %1-%2, %3-%4 is not in grid type %5.")
                    .arg(request.col0).arg(request.col1).arg(request.row0).arg(request.row1).arg(m_Type.id);
        return false;
    }
    const int columns = request.col1 - request.col0;
    const int windowCells = columns * (request.row1 - request.row0);
    QSet<int> listed;
    if (request.useCellIndex) {
        for (int index : request.cellIndex) {
            // For window families the listed indices count within the window, row by row, not in
            // the whole grid.
            if (index < 0 || index >= windowCells) {
                error = QStringLiteral("Cell %1 is not in the window.").arg(index);
                return false;
            }
            listed.insert(index);
        }
    }
    for (int i = 0; i < windowCells; ++i) {
        // Maps window position i to the whole grid: with a 3-column window at column 2, row 1, in
        // a 10-column grid, i = 4 lies in row 2, column 3, index 23.
        const int index = (request.row0 + i / columns) * m_Type.columns + request.col0 + i % columns;
        // Unlisted window cells stay in the payload but serve nodata.
        cells.append({index, !request.useCellIndex || listed.contains(i)});
    }
    return true;
}

double GridValueEngine::serviceValue(const Cell& cell, const Step& step) const
{
    // nodata is returned without the multiplier.
    if (!cell.requested || isNoDataCell(cell.index))
        return m_Type.nodata;
    return value(m_Type.id, cell.index, step.year, step.month, step.day, step.hour) * m_Type.multiplier;
}

bool GridValueEngine::write(const Request& request, PageWriter& page, QString& error) const
{
    QList<Step> stepList;
    QList<Cell> cellList;
    if (!steps(request, stepList, error) || !cells(request, cellList, error))
        return false;
    // Multiplied in 64 bits and checked before any value is computed.
    if (qint64(stepList.size()) * cellList.size() > kMaxGridValues) {
        error = QStringLiteral("The request asks for more than %1 values.").arg(kMaxGridValues);
        return false;
    }

    const double nodata = m_Type.nodata;
    QList<double> cellSums;
    QList<int> cellCounts;
    double sum = 0.0;
    int count = 0;
    double min = DBL_MAX;
    double max = -DBL_MAX;
    for (const Cell& cell : qAsConst(cellList)) {
        double cellSum = 0.0;
        int cellCount = 0;
        for (const Step& step : qAsConst(stepList)) {
            const double v = serviceValue(cell, step);
            // Values equal to nodata are left out of the sums, counts, minimum and maximum.
            if (v == nodata)
                continue;
            cellSum += v;
            ++cellCount;
            min = qMin(min, v);
            max = qMax(max, v);
        }
        // A cell without any value lists nodata as its sum.
        cellSums.append(cellCount > 0 ? cellSum : nodata);
        cellCounts.append(cellCount);
        sum += cellSum;
        count += cellCount;
    }

    // The "short" fault caps only the listed entries; the totals still cover every cell, and -1
    // means no cap.
    const int listed = request.maxListEntries >= 0 ? qMin(request.maxListEntries, cellList.size()) : cellList.size();
    page.writeDouble(1.0);
    if (m_Family == GridFamily::SquareGrid || m_Family == GridFamily::CMIP) {
        page.writeInt32(request.col1 - request.col0);
        page.writeInt32(request.row1 - request.row0);
    }
    page.writeDouble(nodata);
    page.writeDouble(sum);
    page.writeInt32(count);
    // With no values at all, the minimum and maximum go out as nodata instead of the DBL_MAX
    // starting values.
    page.writeDouble(count > 0 ? min : nodata);
    page.writeDouble(count > 0 ? max : nodata);
    page.writeInt32(listed);
    for (int i = 0; i < listed; ++i)
        page.writeDouble(cellSums.at(i));
    page.writeInt32(listed);
    for (int i = 0; i < listed; ++i)
        page.writeInt32(cellCounts.at(i));
    page.writeInt32(stepList.size());
    for (const Step& step : qAsConst(stepList)) {
        // Each step starts its own record on the page, and its totals are summed over every cell,
        // requested or not.
        page.beginRecord();
        double stepSum = 0.0;
        int stepCount = 0;
        for (const Cell& cell : qAsConst(cellList)) {
            const double v = serviceValue(cell, step);
            if (v != nodata) {
                stepSum += v;
                ++stepCount;
            }
        }
        page.writeDouble(1.0);
        page.writeDouble(stepSum);
        page.writeInt32(stepCount);
        page.writeInt32(step.year);
        page.writeInt32(step.month);
        // Square grid records carry no day; NEXRAD and rectilinear records also carry the hour,
        // and CMIP records carry the day only.
        if (m_Family != GridFamily::SquareGrid)
            page.writeInt32(step.day);
        if (m_Family == GridFamily::NEXRAD || m_Family == GridFamily::Rectilinear)
            page.writeInt32(step.hour);
        // Each record lists the values of the first listed cells, nodata included.
        page.writeInt32(listed);
        for (int i = 0; i < listed; ++i)
            page.writeDouble(serviceValue(cellList.at(i), step));
    }
    return true;
}
