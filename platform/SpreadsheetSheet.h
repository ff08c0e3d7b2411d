#pragma once

#include <QList>
#include <QMap>
#include <QString>

class SpreadsheetBook;
class SpreadsheetFormat;

// A worksheet of a spreadsheet book, made by SpreadsheetBook::addSheet and
// owned by the book. Rows and columns count from 0. A call outside the limits
// of the book's kind, or with a format of another book, changes nothing,
// returns false and leaves the reason in the book's errorMessage.
class SpreadsheetSheet
{
public:
    struct Cell {
        bool isText = false;
        QString text;
        double number = 0.0;
        const SpreadsheetFormat* format = nullptr;
    };
    struct Column {
        int first = 0;
        int last = 0;
        double width = 0.0; // in characters of the default font
        const SpreadsheetFormat* format = nullptr;
        bool hidden = false;
    };
    struct Range {
        int rowFirst = 0;
        int rowLast = 0;
        int colFirst = 0;
        int colLast = 0;
    };

    SpreadsheetSheet(SpreadsheetBook* book, const QString& name);

    QString name() const { return m_Name; }

    bool writeStr(int row, int col, const QString& text, SpreadsheetFormat* format = nullptr);
    bool writeNum(int row, int col, double value, SpreadsheetFormat* format = nullptr);
    // Width in characters (0..255) of the columns colFirst..colLast; a later
    // call for the same columns replaces the earlier one.
    bool setCol(int colFirst, int colLast, double width, SpreadsheetFormat* format = nullptr, bool hidden = false);
    // Merges the range; a range that overlaps an earlier merge is refused.
    bool setMerge(int rowFirst, int rowLast, int colFirst, int colLast);

    // Cells by row, then by column.
    const QMap<int, QMap<int, Cell>>& rows() const { return m_Rows; }
    // Column settings, ordered and not overlapping.
    QList<Column> columns() const;
    const QList<Range>& merges() const { return m_Merges; }

private:
    bool checkCell(int row, int col, const SpreadsheetFormat* format);
    bool checkFormat(const SpreadsheetFormat* format);

    SpreadsheetBook* m_Book;
    QString m_Name;
    QMap<int, QMap<int, Cell>> m_Rows;
    QMap<int, Column> m_Columns; // one entry per column index
    QList<Range> m_Merges;
};
