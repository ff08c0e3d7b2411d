#pragma once

class SpreadsheetBook;
class SpreadsheetFont;

// A cell format of a spreadsheet book, made by SpreadsheetBook::addFormat and
// owned by the book. Number formats are the built-in identifiers 0..49 (14 is
// the short date) or identifiers from SpreadsheetBook::addCustomNumFormat.
class SpreadsheetFormat
{
public:
    enum AlignH { AlignHGeneral, AlignHLeft, AlignHCenter, AlignHRight };
    enum AlignV { AlignVTop, AlignVCenter, AlignVBottom };
    enum BorderStyle { BorderNone, BorderThin };
    enum FillPattern { FillNone, FillSolid };
    enum NumFormat { NumFormatGeneral = 0, NumFormatShortDate = 14 };

    explicit SpreadsheetFormat(const SpreadsheetBook* book);

    // A font of the same book, or null for the book's default font.
    void setFont(SpreadsheetFont* font);
    SpreadsheetFont* font() const { return m_Font; }

    // An identifier the book does not know is ignored.
    void setNumFormat(int id);
    int numFormat() const { return m_NumFormat; }

    void setAlignH(AlignH align) { m_AlignH = align; }
    AlignH alignH() const { return m_AlignH; }
    void setAlignV(AlignV align) { m_AlignV = align; }
    AlignV alignV() const { return m_AlignV; }
    void setWrap(bool wrap) { m_Wrap = wrap; }
    bool wrap() const { return m_Wrap; }

    // The same border style on all four sides.
    void setBorder(BorderStyle style) { m_Border = style; }
    BorderStyle border() const { return m_Border; }

    void setFillPattern(FillPattern pattern) { m_FillPattern = pattern; }
    FillPattern fillPattern() const { return m_FillPattern; }
    // Palette index 0..63; anything else is ignored.
    void setPatternForegroundColor(int paletteIndex);
    int patternForegroundColor() const { return m_PatternForegroundColor; }

private:
    const SpreadsheetBook* m_Book;
    SpreadsheetFont* m_Font = nullptr;
    int m_NumFormat = NumFormatGeneral;
    AlignH m_AlignH = AlignHGeneral;
    AlignV m_AlignV = AlignVBottom;
    bool m_Wrap = false;
    BorderStyle m_Border = BorderNone;
    FillPattern m_FillPattern = FillNone;
    int m_PatternForegroundColor = 64; // the system foreground colour
};
