#pragma once

#include <QByteArray>
#include <QString>

class SpreadsheetBook;

// Writes a spreadsheet book as an Office Open XML workbook (.xlsx): the
// package parts written with QXmlStreamWriter, zipped with QuaZip.
class XlsxBookWriter
{
public:
    // The bytes of the .xlsx file, or empty with the reason in error.
    static QByteArray write(const SpreadsheetBook& book, QString* error);

    // "A1" notation of a cell (row and column from 0).
    static QString cellReference(int row, int col);
};
