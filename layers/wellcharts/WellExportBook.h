#pragma once

#include <QString>

class QWidget;
class SpreadsheetBook;
class SpreadsheetFormat;

// What the workbook exports of a well collection share: the save-file
// request, how wells are identified (ORGX ids or the collection's alias),
// the length label of the user's unit system, the cell formats made at the
// start of every export, and what follows the save.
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
};
