#pragma once

#include "layers/wells/WellExportBook.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

class SpreadsheetBook;
class SpreadsheetFormat;
class SpreadsheetSheet;
class WellData;
class ZStationData;

// The content that the well-series workbooks (levels, production, efficiency)
// share: the exported wells and how they are identified, the cell formats, the
// sheet "Wells", the sheet of each well with its header block, and the
// reporting period. The book and the collection are not owned.
class WellReportWorkbook
{
public:
    using DateFormat = ExportWorkbook::DateFormat;

    // Creates the fonts and formats in the book at once, before any sheet. The wells exported are
    // those of WellExportBook::exportedWellIDs with the well picked in the collection's layer.
    WellReportWorkbook(SpreadsheetBook* book, const ZStationData& data, const QString& pickedWellID,
                       const QDate& start, const QDate& end, DateFormat dateFormat);

    // A sheet name the workbook formats accept, made from the wanted one: the characters
    // : \ / ? * [ ] and apostrophes at either end become "_", the name is cut to 31
    // characters, and a name already taken (letter case aside) gets " (2)", " (3)"...
    static QString validSheetName(const QString& wanted, const QStringList& taken);

    const QStringList& wellIDs() const { return m_WellIDs; }
    // Users of organisation 14 see the wells' ORGX ids in place of the collection's alias.
    bool orgxMode() const { return m_OrgxMode; }
    // Whether the user's unit system is the metric one (2).
    bool metricUnits() const { return m_Metric; }
    // "[m]" for the metric unit system, "[ft]" otherwise.
    QString lengthLabel() const { return m_Metric ? QStringLiteral("[m]") : QStringLiteral("[ft]"); }

    // The sheet "Wells": one row per exported well.
    void writeWellsSheet();
    // The sheet of the exported well at that position, named after its id (its ORGX XREF id
    // in ORGX mode); null when the book refuses the sheet.
    SpreadsheetSheet* addWellSheet(int position);

    // Rows 0 to r + 1 of a well's sheet: the title, the period, the well's ids, name and
    // owner. Returns r (4, or 5 in ORGX mode).
    int writeWellHeader(SpreadsheetSheet* sheet, const QString& wellID, const QString& title);
    // Rows r + 2 and r + 3: ground-surface and reference-point elevations in the user's units.
    void writeElevationRows(SpreadsheetSheet* sheet, int r, const WellData& well);
    // A text cell; an empty text leaves the cell empty.
    static void writeText(SpreadsheetSheet* sheet, int row, int col, const QString& text,
                          SpreadsheetFormat* format = nullptr);
    // Texts in the header format from column 0 on.
    void writeTitles(SpreadsheetSheet* sheet, int row, const QStringList& titles);
    // A stored length converted by the well's factor; empty when the factor is unknown
    // (the conversion table lacks the unit pair) and, with blankNoData, for -999999. A
    // -999999 written is written as stored, so that it still reads as no data.
    void writeLength(SpreadsheetSheet* sheet, int row, int col, double value, std::optional<double> factor,
                     bool blankNoData, SpreadsheetFormat* format = nullptr);

    // Whether a record time (milliseconds since 1900-01-01 00:00) lies within the period,
    // both ends at 00:00 of their dates.
    bool inPeriod(double milliseconds) const;

    SpreadsheetFormat* headerFormat() const { return m_Header; }
    SpreadsheetFormat* titleFormat() const { return m_Title; }
    SpreadsheetFormat* valueFormat() const { return m_Value; }
    SpreadsheetFormat* dateFormat() const { return m_Date; }
    const WellData& well(const QString& wellID) const;

private:
    QString orgxID(const QString& wellID) const;
    QString orgxXrefID(const QString& wellID) const;
    QString alias(const QString& wellID) const;

    SpreadsheetBook* m_Book;
    const ZStationData& m_Data;
    QDateTime m_Start;
    QDateTime m_End;
    QStringList m_WellIDs;
    QStringList m_SheetNames;
    int m_UnnamedSheets = 0;        // ORGX mode: sheets named "NA_" + number so far
    bool m_OrgxMode = false;
    bool m_Metric = false;
    SpreadsheetFormat* m_Header = nullptr;
    SpreadsheetFormat* m_Title = nullptr;
    SpreadsheetFormat* m_Value = nullptr;
    SpreadsheetFormat* m_Date = nullptr;
};
