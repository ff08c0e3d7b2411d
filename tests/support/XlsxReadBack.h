#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Reads an .xlsx book written by the program back through its XML parts
// (QuaZip), independent of the writer: sheet names, cells by position,
// column widths and what the cell formats say.
class XlsxReadBack
{
public:
    struct Cell {
        bool exists = false;
        bool isText = false;
        QString text;
        double number = 0.0;
        int style = 0;      // index into the book's cell formats; 0 the default
    };

    // False when the file is no readable book.
    bool open(const QString& path);

    QStringList sheetNames() const { return m_SheetNames; }
    int sheetIndex(const QString& name) const { return m_SheetNames.indexOf(name); }

    Cell cell(int sheet, int row, int col) const;
    // The cells of a row from column 0 to its last cell, each as "t:text",
    // "n:number" or "" when the cell is absent.
    QStringList row(int sheet, int row) const;
    // Row indices that hold at least one cell, ascending.
    QList<int> rows(int sheet) const;
    // The width set for the column; 0 when none is set.
    double columnWidth(int sheet, int col) const;
    // The merged ranges of a sheet as written, e.g. "A1:C1".
    QStringList merges(int sheet) const { return m_Sheets.value(sheet).merges; }
    // What a cell format says, e.g. "bold fill13 border h:center v:center wrap"
    // or "numFmt:mm/dd/yyyy hh:mm:ss"; "" for the default format.
    QString styleSummary(int style) const;

private:
    struct Sheet {
        QMap<int, QMap<int, Cell>> cells;
        QMap<int, double> widths;
        QStringList merges;
    };
    QStringList m_SheetNames;
    QList<Sheet> m_Sheets;
    QStringList m_StyleSummaries;
};
