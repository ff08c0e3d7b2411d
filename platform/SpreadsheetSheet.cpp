/*
 * Collects a sheet's cells, column settings and merged ranges for the book's writers to read. Each
 * mutator checks its arguments against the book's kind limits and format ownership before it
 * changes any state, and it reports failures through the book's error message. Cells sit in a row
 * map of column maps, so writing the same cell again replaces the old value.
 */
#include "platform/SpreadsheetSheet.h"

#include "platform/SpreadsheetBook.h"

#include <cmath>

namespace {
// This is the longest text a cell accepts; a longer text is refused, not cut.
const int MaxTextLength = 32767;
}

SpreadsheetSheet::SpreadsheetSheet(SpreadsheetBook* book, const QString& name)
    : m_Book(book)
    , m_Name(name)
{
}

bool SpreadsheetSheet::checkFormat(const SpreadsheetFormat* format)
{
    if (format && !m_Book->ownsFormat(format)) {
        m_Book->setErrorMessage(QStringLiteral("the format does not belong to this book"));
        return false;
    }
    return true;
}

bool SpreadsheetSheet::checkCell(int row, int col, const SpreadsheetFormat* format)
{
    // The limits depend on the book's kind: row 65536 is refused for Xls but accepted for Xlsx.
    if (row < 0 || row >= m_Book->maxRows() || col < 0 || col >= m_Book->maxColumns()) {
        m_Book->setErrorMessage(QStringLiteral("cell (%1, %2) is outside the sheet").arg(row).arg(col));
        return false;
    }
    return checkFormat(format);
}

bool SpreadsheetSheet::writeStr(int row, int col, const QString& text, SpreadsheetFormat* format)
{
    if (!checkCell(row, col, format))
        return false;
    if (text.size() > MaxTextLength) {
        m_Book->setErrorMessage(QStringLiteral("a cell text is longer than %1 characters").arg(MaxTextLength));
        return false;
    }
    // operator[] creates the row and the cell when they are absent; all four fields are set, so a
    // number written over text leaves no stale text behind.
    Cell& cell = m_Rows[row][col];
    cell.isText = true;
    cell.text = text;
    cell.number = 0.0;
    cell.format = format;
    return true;
}

bool SpreadsheetSheet::writeNum(int row, int col, double value, SpreadsheetFormat* format)
{
    if (!checkCell(row, col, format))
        return false;
    if (!std::isfinite(value)) {
        m_Book->setErrorMessage(QStringLiteral("a cell number is not finite"));
        return false;
    }
    Cell& cell = m_Rows[row][col];
    cell.isText = false;
    cell.text.clear();
    cell.number = value;
    cell.format = format;
    return true;
}

bool SpreadsheetSheet::setCol(int colFirst, int colLast, double width, SpreadsheetFormat* format, bool hidden)
{
    if (colFirst < 0 || colLast < colFirst || colLast >= m_Book->maxColumns()) {
        m_Book->setErrorMessage(QStringLiteral("columns %1 to %2 are outside the sheet").arg(colFirst).arg(colLast));
        return false;
    }
    // The test is written negated so that a NaN width, which fails both comparisons, is refused
    // too.
    if (!(width >= 0.0 && width <= 255.0)) {
        m_Book->setErrorMessage(QStringLiteral("a column width must lie in 0..255"));
        return false;
    }
    if (!checkFormat(format))
        return false;
    for (int col = colFirst; col <= colLast; ++col)
        m_Columns.insert(col, Column { col, col, width, format, hidden });
    return true;
}

bool SpreadsheetSheet::setMerge(int rowFirst, int rowLast, int colFirst, int colLast)
{
    if (rowFirst < 0 || rowLast < rowFirst || rowLast >= m_Book->maxRows() || colFirst < 0 || colLast < colFirst
        || colLast >= m_Book->maxColumns()) {
        m_Book->setErrorMessage(QStringLiteral("the merged range is outside the sheet"));
        return false;
    }
    for (const Range& other : m_Merges) {
        // Ranges overlap only when they overlap on both axes: rows 0..2 with columns 0..1 and rows
        // 2..3 with columns 1..4 share cell (2, 1).
        if (rowFirst <= other.rowLast && other.rowFirst <= rowLast && colFirst <= other.colLast
            && other.colFirst <= colLast) {
            m_Book->setErrorMessage(QStringLiteral("the merged range overlaps another one"));
            return false;
        }
    }
    m_Merges.append(Range { rowFirst, rowLast, colFirst, colLast });
    return true;
}

QList<SpreadsheetSheet::Column> SpreadsheetSheet::columns() const
{
    // Joins neighbouring columns of equal settings into one range.
    QList<Column> result;
    for (const Column& col : m_Columns) {
        if (!result.isEmpty()) {
            Column& last = result.last();
            // Example: columns 0, 1 and 2 of width 10 and column 3 of width 20 become the ranges
            // 0..2 and 3..3; a gap, such as 0 followed by 2, also starts a new range.
            if (last.last + 1 == col.first && last.width == col.width && last.format == col.format
                && last.hidden == col.hidden) {
                last.last = col.last;
                continue;
            }
        }
        result.append(col);
    }
    return result;
}
