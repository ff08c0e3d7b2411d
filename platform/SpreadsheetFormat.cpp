/*
 * Validates format settings against the owning book, so a format accepts only fonts and custom
 * number-format ids that the same book knows.
 */
#include "platform/SpreadsheetFormat.h"

#include "platform/SpreadsheetBook.h"

SpreadsheetFormat::SpreadsheetFormat(const SpreadsheetBook* book)
    : m_Book(book)
{
}

void SpreadsheetFormat::setFont(SpreadsheetFont* font)
{
    if (!font || m_Book->ownsFont(font))
        m_Font = font;
}

void SpreadsheetFormat::setNumFormat(int id)
{
    // Ids 0..49 pass without a lookup; a custom id must first have been returned by
    // addCustomNumFormat.
    if ((id >= 0 && id <= 49) || m_Book->customNumFormats().contains(id))
        m_NumFormat = id;
}

void SpreadsheetFormat::setPatternForegroundColor(int paletteIndex)
{
    if (paletteIndex >= 0 && paletteIndex <= 63)
        m_PatternForegroundColor = paletteIndex;
}
