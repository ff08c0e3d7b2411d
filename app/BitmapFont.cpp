/*
 * Reads a BMFont XML descriptor into a 256-slot glyph table and a kerning map, then lays texts out
 * as textured quads in font pixels. The constructor builds the path under the program data folder
 * and loads it once. load fills local tables and commits them, with the common metrics, only after
 * the root and the common and chars elements were all found. layoutText walks the text by Latin-1
 * code and advances a pen by each glyph's xadvance. textWidth takes the right edge of the last
 * quad it produced.
 */
#include "app/BitmapFont.h"

#include "app/XUtility.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QtGlobal>

namespace {
// A decimal attribute; missing, unreadable or out of range counts as 0.
qint16 signedAttribute(const QDomElement& element, const char* name)
{
    return element.attribute(QLatin1String(name)).toShort();
}

quint16 unsignedAttribute(const QDomElement& element, const char* name)
{
    return element.attribute(QLatin1String(name)).toUShort();
}

// A texture coordinate along a page side; 0 while the font has no page size.
double pageFraction(int pixels, quint16 side)
{
    // Example: pixel 64 on a 256-pixel-wide page gives 0.25.
    return side == 0 ? 0.0 : double(pixels) / side;
}
} // namespace

BitmapFont::BitmapFont(const QString& name, int size)
    : m_FilePath(XUtility::programDataFolder() + QStringLiteral("/Fonts/") + name + QString::number(size)
                 + QStringLiteral(".fnt"))
{
    // Without its glyph table every label collapses onto its anchor, so say
    // where the font was looked for.
    if (!load())
        qWarning("The map label font %s could not be read; labels are not drawn.", qPrintable(m_FilePath));
}

bool BitmapFont::load()
{
    QFile file(m_FilePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDomDocument document;
    if (!document.setContent(&file))
        return false;
    const QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String("font"))
        return false;
    const QDomElement common = root.firstChildElement(QStringLiteral("common"));
    const QDomElement chars = root.firstChildElement(QStringLiteral("chars"));
    if (common.isNull() || chars.isNull())
        return false;

    // Everything is read into a fresh table first, so a file that fails
    // leaves the font as it was.
    std::array<Glyph, GlyphCount> glyphs {};
    for (QDomElement element = chars.firstChildElement(QStringLiteral("char")); !element.isNull();
         element = element.nextSiblingElement(QStringLiteral("char"))) {
        bool ok = false;
        // An id that does not parse (ok false) writes slot 0, which layoutText never draws.
        const qlonglong id = element.attribute(QStringLiteral("id")).toLongLong(&ok);
        // The table holds Latin-1 codes only; other ids have no slot.
        if (ok && (id < 0 || id >= GlyphCount))
            continue;
        Glyph& glyph = glyphs[size_t(ok ? id : 0)];
        glyph.x = signedAttribute(element, "x");
        glyph.y = signedAttribute(element, "y");
        glyph.width = signedAttribute(element, "width");
        glyph.height = signedAttribute(element, "height");
        glyph.xoffset = signedAttribute(element, "xoffset");
        glyph.yoffset = signedAttribute(element, "yoffset");
        glyph.xadvance = signedAttribute(element, "xadvance");
        glyph.page = signedAttribute(element, "page");
    }

    QMap<QPair<quint16, quint16>, qint16> kerning;
    const QDomElement kernings = root.firstChildElement(QStringLiteral("kernings"));
    for (QDomElement element = kernings.firstChildElement(QStringLiteral("kerning")); !element.isNull();
         element = element.nextSiblingElement(QStringLiteral("kerning"))) {
        // A repeated pair keeps the last amount, since insert replaces the earlier one.
        kerning.insert({ unsignedAttribute(element, "first"), unsignedAttribute(element, "second") },
                       signedAttribute(element, "amount"));
    }

    // The members change only here, after every check above has passed.
    m_LineHeight = unsignedAttribute(common, "lineHeight");
    m_Base = unsignedAttribute(common, "base");
    m_ScaleW = unsignedAttribute(common, "scaleW");
    m_ScaleH = unsignedAttribute(common, "scaleH");
    m_Pages = unsignedAttribute(common, "pages");
    m_Glyphs = glyphs;
    m_Kerning = kerning;
    return true;
}

QList<GlyphVertex> BitmapFont::layoutText(const QString& text) const
{
    QList<GlyphVertex> vertices;
    double pen = 0.0;
    quint16 previous = 0;
    for (int i = 0; i < text.size(); ++i) {
        // toLatin1 gives 0 for characters beyond U+00FF, so they are skipped. previous still
        // becomes 0, so the glyph after a skipped character is kerned as the pair (0, code).
        const quint16 code = quint16(uchar(text.at(i).toLatin1()));
        const quint16 before = previous;
        previous = code;
        if (code == 0)
            continue;
        const Glyph& glyph = m_Glyphs[code];
        // Kerning shifts the glyph being placed, never the pen.
        const double kern = i == 0 ? 0.0 : double(kerning(before, code));
        const double left = glyph.xoffset + pen + kern;
        const double right = left + glyph.width;
        const double top = glyph.yoffset;
        const double bottom = double(glyph.yoffset) + glyph.height;
        const double uL = pageFraction(glyph.x, m_ScaleW);
        const double uR = pageFraction(glyph.x + glyph.width, m_ScaleW);
        // Page rows count down from the top while v counts up, hence 1 minus the fraction.
        // Example: y 20, height 10, scaleH 256 gives vT 0.921875 and vB 0.8828125.
        const double vT = 1.0 - pageFraction(glyph.y, m_ScaleH);
        const double vB = 1.0 - pageFraction(glyph.y + glyph.height, m_ScaleH);
        vertices << GlyphVertex { uL, vT, left, top } << GlyphVertex { uR, vT, right, top }
                 << GlyphVertex { uR, vB, right, bottom } << GlyphVertex { uL, vB, left, bottom };
        pen += glyph.xadvance;
    }
    return vertices;
}

int BitmapFont::textWidth(const QString& text) const
{
    // simplified() empties a text of blanks only, so it answers 0 without a layout.
    if (text.simplified().isEmpty())
        return 0;
    const QList<GlyphVertex> vertices = layoutText(text);
    if (vertices.isEmpty())
        return 0;
    // size()-2 is the bottom-right corner of the last quad, whose x is its right edge; int()
    // truncates toward zero.
    return int(vertices.at(vertices.size() - 2).x);
}

BitmapFont::Glyph BitmapFont::glyph(int code) const
{
    if (code < 0 || code >= GlyphCount)
        return Glyph();
    return m_Glyphs[size_t(code)];
}

qint16 BitmapFont::kerning(quint16 first, quint16 second) const
{
    return m_Kerning.value({ first, second }, 0);
}
