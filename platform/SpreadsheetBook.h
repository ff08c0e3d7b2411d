#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <vector>

#include "platform/SpreadsheetFont.h"
#include "platform/SpreadsheetFormat.h"
#include "platform/SpreadsheetSheet.h"

// An in-memory workbook that the spreadsheet exports fill and save: sheets,
// fonts, cell formats, custom number formats. The kind chosen at creation
// decides the file written by save: an Excel 97-2003 binary book (.xls) or an
// Office Open XML book (.xlsx). The book owns everything made from it.
class SpreadsheetBook
{
public:
    enum class Kind { Xls, Xlsx };

    explicit SpreadsheetBook(Kind kind);
    ~SpreadsheetBook();
    SpreadsheetBook(const SpreadsheetBook&) = delete;
    SpreadsheetBook& operator=(const SpreadsheetBook&) = delete;

    Kind kind() const { return m_Kind; }

    // A new font, a copy of the book's default font.
    SpreadsheetFont* addFont();
    // A new format with the default settings.
    SpreadsheetFormat* addFormat();
    // The identifier (164 or above) of a number format text such as
    // "mm/dd/yyyy hh:mm:ss" for SpreadsheetFormat::setNumFormat; the same text
    // gives the same identifier; 0 for an empty text.
    int addCustomNumFormat(const QString& formatText);
    // A new last sheet, or null (with errorMessage) for a name the spreadsheet
    // formats refuse: empty, longer than 31 characters, holding one of
    // : \ / ? * [ ], starting or ending with an apostrophe, or equal to the
    // name of another sheet apart from letter case.
    SpreadsheetSheet* addSheet(const QString& name);

    // Writes the book to the file; an existing file is replaced only when the
    // new one is complete. False with errorMessage on failure.
    bool save(const QString& fileName);
    // The reason of the last failure; empty while nothing failed.
    QString errorMessage() const { return m_ErrorMessage; }
    void setErrorMessage(const QString& message) { m_ErrorMessage = message; }

    // Limits of the kind.
    int maxRows() const;
    int maxColumns() const;

    const SpreadsheetFont& defaultFont() const { return m_DefaultFont; }
    int fontCount() const { return int(m_Fonts.size()); }
    const SpreadsheetFont* font(int index) const { return m_Fonts[size_t(index)].get(); }
    int fontIndex(const SpreadsheetFont* font) const;
    bool ownsFont(const SpreadsheetFont* font) const { return fontIndex(font) >= 0; }
    int formatCount() const { return int(m_Formats.size()); }
    const SpreadsheetFormat* format(int index) const { return m_Formats[size_t(index)].get(); }
    int formatIndex(const SpreadsheetFormat* format) const;
    bool ownsFormat(const SpreadsheetFormat* format) const { return formatIndex(format) >= 0; }
    const QMap<int, QString>& customNumFormats() const { return m_CustomNumFormats; }
    int sheetCount() const { return int(m_Sheets.size()); }
    const SpreadsheetSheet* sheet(int index) const { return m_Sheets[size_t(index)].get(); }

private:
    Kind m_Kind;
    SpreadsheetFont m_DefaultFont;
    std::vector<std::unique_ptr<SpreadsheetFont>> m_Fonts;
    std::vector<std::unique_ptr<SpreadsheetFormat>> m_Formats;
    std::vector<std::unique_ptr<SpreadsheetSheet>> m_Sheets;
    QMap<int, QString> m_CustomNumFormats;
    QString m_ErrorMessage;
};
