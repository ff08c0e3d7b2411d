#pragma once

#include <QByteArray>
#include <QString>

class SpreadsheetBook;

// Writes a spreadsheet book in the Excel 97-2003 format: BIFF8 records (shared
// string table, fonts, formats, cell formats, sheets with their cells, column
// widths and merged ranges) in the "Workbook" stream of a compound document.
class XlsBookWriter
{
public:
    // The bytes of the .xls file, or empty with the reason in error.
    static QByteArray write(const SpreadsheetBook& book, QString* error);
};
