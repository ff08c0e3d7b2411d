#pragma once

#include <QString>

// A font of a spreadsheet book, made by SpreadsheetBook::addFont and owned by
// the book. Colours are indices of the spreadsheet default palette (8 black,
// 9 white, 13 yellow, 32 navy...), or AutomaticColor.
class SpreadsheetFont
{
public:
    static constexpr int AutomaticColor = 0x7FFF;

    SpreadsheetFont(const QString& name, int size);

    void setBold(bool bold) { m_Bold = bold; }
    bool bold() const { return m_Bold; }

    // Size in points; sizes outside 1..409 are ignored.
    void setSize(int points);
    int size() const { return m_Size; }

    // Palette index 0..63 or AutomaticColor; anything else is ignored.
    void setColor(int paletteIndex);
    int color() const { return m_Color; }

    QString name() const { return m_Name; }

private:
    QString m_Name;
    int m_Size;
    bool m_Bold = false;
    int m_Color = AutomaticColor;
};
