#pragma once

#include <QString>
#include <QStringList>

class QWidget;
class SpreadsheetBook;
class SpreadsheetFormat;
class SpreadsheetSheet;
class ZStationData;

// What the Excel exports of a well collection share: which wells are
// exported and how they are identified, the save dialog, the two fonts and
// four cell formats, the "Wells" sheet, the names and identity rows of the
// per-well sheets, the progress display and saving with its message.
class WellExportWorkbook
{
public:
    // Made by createFormats in this order, owned by the book.
    struct Formats {
        SpreadsheetFormat* header = nullptr;    // bold on yellow, centred, wrapped, thin border
        SpreadsheetFormat* title = nullptr;     // bold white 16 pt on navy, left
        SpreadsheetFormat* value = nullptr;     // left
        SpreadsheetFormat* dateTime = nullptr;  // "mm/dd/yyyy hh:mm:ss"
    };

    WellExportWorkbook() = delete;

    // The collection's wells that are displayed and either selected or the
    // feature picked on the map, as well-id texts in key order.
    static QStringList exportedWellIDs(const ZStationData& data);
    // Wells are identified by their ORGX ID and ORGX XREF ID (alias sources
    // 6 and 12) for a user of organisation 14.
    static bool isOrgxMode();
    // "[m]" for unit system 2, "[ft]" otherwise.
    static QString lengthUnitLabel();
    // The name of the collection's alias source; empty when the list lacks it.
    static QString aliasSourceName(const ZStationData& data);

    // The save dialog of the exports; empty when cancelled.
    static QString askWorkbookFileName(QWidget* parent);

    static Formats createFormats(SpreadsheetBook& book);
    // The sheet "Wells": a title row, then one row per listed well.
    static void writeWellsSheet(SpreadsheetBook& book, const ZStationData& data, const QStringList& wellIDs,
                                const Formats& formats);

    // The name of each listed well's sheet: its id, in ORGX mode its ORGX
    // XREF ID or "NA_" with the count of earlier wells that had none.
    static QStringList wellSheetNames(const QStringList& wellIDs);
    // Adds the sheet under that name or, when the book refuses it (a
    // character a sheet name cannot hold, too long, or the name of another
    // sheet), under the nearest name it takes, so that a well's data never
    // goes to a sheet that was not made. Null only when no name is taken.
    static SpreadsheetSheet* addWellSheet(SpreadsheetBook& book, const QString& name);
    // Rows 2 on of a well's sheet: "Well ID:" and the alias row (in ORGX mode
    // the two ORGX rows); answers the next row.
    static int writeWellIdentityRows(SpreadsheetSheet* sheet, const ZStationData& data, const QString& wellID,
                                     const Formats& formats);
    // Writes the text; an empty text without a format leaves the cell empty
    // (readers of 97-2003 books take an empty string cell for a damaged book).
    static void writeText(SpreadsheetSheet* sheet, int row, int col, const QString& text,
                          SpreadsheetFormat* format = nullptr);
    // "N/A" for an empty text.
    static QString textOrNA(const QString& text);

    // The main window's progress display: "Exporting Data..." from 0 of
    // maximum, one step, hidden.
    static void showProgress(int maximum);
    static void stepProgress();
    static void hideProgress();

    // Saves the book with the progress display hidden; false when not saved.
    static bool saveWorkbook(SpreadsheetBook& book, const QString& fileName);
    // After saving: opens a saved file when asked, or shows the book's error
    // text in a critical box.
    static void showSaveOutcome(bool saved, const SpreadsheetBook& book, const QString& fileName, bool view,
                                QWidget* parent);
};
