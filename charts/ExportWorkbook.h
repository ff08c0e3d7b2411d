#pragma once

#include <QString>

#include <functional>

class QWidget;
class SpreadsheetBook;
class SpreadsheetFormat;
class SpreadsheetSheet;

// What every workbook export shares: the save-file request with its two
// formats, the cell formats made at the start of an export, text cells,
// the main window's progress display, saving and what follows the save.
class ExportWorkbook
{
public:
    ExportWorkbook() = delete;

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
    // A viewer's export: the file asked for, the book made with its formats
    // and filled under the wait cursor, saved and opened (or the failure
    // reported); nothing when the dialog is cancelled.
    static void exportToFile(QWidget* parent, const std::function<void(SpreadsheetBook&, const Formats&)>& fill);
    // The same for a book that fill may fail to write (false): such a book is not saved and the
    // failure is reported.
    static void writeToFile(QWidget* parent, const std::function<bool(SpreadsheetBook&)>& fill);
    // The two fonts and four formats of every export.
    static Formats createFormats(SpreadsheetBook& book, DateFormat dateFormat = DateFormat::DateTime);
    // After the save: a saved book is opened with the desktop when asked (and
    // named in a warning when no program opens it); a failed one is reported
    // with the book's reason.
    static void reportSave(bool saved, const SpreadsheetBook& book, const QString& fileName, bool view,
                           QWidget* parent);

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
    // A record time (milliseconds since 1900-01-01 00:00) as a spreadsheet
    // serial: the date, plus the time of day when asked.
    static double serialOf(double milliseconds, bool withTimeOfDay);

    // Saves the book with the progress display hidden; false when not saved.
    static bool saveWorkbook(SpreadsheetBook& book, const QString& fileName);
};
