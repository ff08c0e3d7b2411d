/*
 * Stores a font's name, size, weight and palette colour, and its setters drop out-of-range values
 * without reporting them.
 */
#include "platform/SpreadsheetFont.h"

SpreadsheetFont::SpreadsheetFont(const QString& name, int size)
    : m_Name(name)
    , m_Size(size)
{
}

void SpreadsheetFont::setSize(int points)
{
    if (points >= 1 && points <= 409)
        m_Size = points;
}

void SpreadsheetFont::setColor(int paletteIndex)
{
    if ((paletteIndex >= 0 && paletteIndex <= 63) || paletteIndex == AutomaticColor)
        m_Color = paletteIndex;
}
