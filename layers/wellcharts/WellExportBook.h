#pragma once

#include <QString>
#include <QStringList>

class QWidget;
class SpreadsheetBook;
class SpreadsheetFormat;
class SpreadsheetSheet;
class ZStationData;

// What the workbook exports of a well collection share: the save-file
// request, how wells are identified (ORGX ids or the collection's alias),
// the length label of the user's unit system, the cell formats made at the
// start of every export, which wells the series exports write, their "Wells"
// sheet and the names and identity rows of their per-well sheets, the
// progress display, saving and what follows the save.
class WellExportBook
{
public:
    WellExportBook() = delete;

    // The number format of the fourth cell format: date and time of day, or
    // the short date.
    enum class DateFormat { DateTime, ShortDate };

    // The cell formats, made in this order right after the book: header
    // (bold, yellow fill, centred, wrapped, thin border), title (bold white
    // 16 pt on navy, left), value (left) and date-time.
    struct Formats {
        SpreadsheetFormat* header = nullptr;
        SpreadsheetFormat* title = nullptr;
        SpreadsheetFormat* value = nullptr;
        SpreadsheetFormat* dateTime = nullptr;
    };

    // Asks for the workbook to write; an empty text when cancelled.
    static QString askFileName(QWidget* parent);
    // Users of organisation 14 see wells by their ORGX ID and ORGX XREF ID.
    static bool orgxMode();
    // "[m]" for the metric unit system, "[ft]" otherwise.
    static QString lengthLabel();
    // The name of the alias source; empty when the project does not list it.
    static QString aliasSourceName(int aliasSourceID);
    // The two fonts and four formats of every export.
    static Formats createFormats(SpreadsheetBook& book, DateFormat dateFormat = DateFormat::DateTime);
    // After the save: a saved book is opened with the desktop when asked;
    // a failed one is reported with the book's reason.
    static void reportSave(bool saved, const SpreadsheetBook& book, const QString& fileName, bool view,
                           QWidget* parent);

    // --- Series exports (levels, production, quality, efficiency) ---
    // The collection's wells that are displayed and either selected or the
    // feature picked on the map, as well-id texts in key order.
    static QStringList exportedWellIDs(const ZStationData& data);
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
};
