#pragma once

#include "app/GlyphVertex.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <array>

// A pre-rendered font for the text labels of the map: the glyph metrics of
// one BMFont descriptor (XML form) and the layout of a text into one
// textured quad per character. The page image itself is loaded by the
// caller as a texture.
class BitmapFont
{
public:
    // Metrics of one glyph in font pixels: its box in the page image, its
    // offset from the pen position (y growing downward) and its advance.
    struct Glyph
    {
        qint16 x = 0;
        qint16 y = 0;
        qint16 width = 0;
        qint16 height = 0;
        qint16 xoffset = 0;
        qint16 yoffset = 0;
        qint16 xadvance = 0;
        qint16 page = 0;
    };

    static constexpr int GlyphCount = 256;     // one slot per Latin-1 code

    // Loads <program data folder>/Fonts/<name><size>.fnt; a font that fails
    // to load stays empty and lays out nothing visible.
    BitmapFont(const QString& name, int size);

    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;

    // Reads the descriptor file. On failure the font keeps what it held.
    bool load();

    // Four corners per placed character: top-left, top-right, bottom-right,
    // bottom-left. Characters without a Latin-1 code are skipped.
    QList<GlyphVertex> layoutText(const QString& text) const;

    // The right edge of the last placed character, in whole font pixels;
    // 0 for a text of blanks only.
    int textWidth(const QString& text) const;

    QString filePath() const { return m_FilePath; }
    quint16 lineHeight() const { return m_LineHeight; }
    quint16 base() const { return m_Base; }
    quint16 scaleW() const { return m_ScaleW; }
    quint16 scaleH() const { return m_ScaleH; }
    quint16 pages() const { return m_Pages; }
    // The glyph of a Latin-1 code; an all-zero glyph outside 0..255.
    Glyph glyph(int code) const;
    // The kerning of the pair, 0 when the font has none for it.
    qint16 kerning(quint16 first, quint16 second) const;
    int kerningCount() const { return m_Kerning.size(); }

private:
    quint16 m_LineHeight = 0;
    quint16 m_Base = 0;
    quint16 m_ScaleW = 0;       // page image width and height in pixels
    quint16 m_ScaleH = 0;
    quint16 m_Pages = 0;
    std::array<Glyph, GlyphCount> m_Glyphs {};
    QMap<QPair<quint16, quint16>, qint16> m_Kerning;    // (first, second) -> amount
    QString m_FilePath;
};
