// Renders the bitmap font of the map labels from a TrueType file: one page
// image of white glyphs on transparency, and its BMFont descriptor in the XML
// form, for the characters 32-126 and 160-255, with the font's kerning pairs.
//
// Usage: make-bitmap-font <font.ttf> <pixel size> <descriptor.fnt> <page.png>
// Run it through scripts/make-bitmap-font.sh, which builds it first.

#include <QFile>
#include <QFileInfo>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QRawFont>
#include <QTextStream>
#include <QVector>
#include <QXmlStreamWriter>

#include <cmath>

namespace {
constexpr int PageWidth = 256;
constexpr int Spacing = 2;      // empty pixels between glyphs, so smooth sampling does not bleed

struct Glyph
{
    int id = 0;
    quint32 index = 0;          // glyph index in the font
    QImage image;               // the glyph's tight box, white on transparency
    int x = 0;
    int y = 0;
    int xoffset = 0;
    int yoffset = 0;
    int xadvance = 0;
};

QVector<int> characterSet()
{
    QVector<int> ids;
    for (int c = 32; c <= 126; ++c)
        ids << c;
    for (int c = 160; c <= 255; ++c)
        ids << c;
    return ids;
}

// Draws the glyph with its baseline at base below the top of a scratch
// image and cuts out the box of its covered pixels.
Glyph renderGlyph(const QRawFont& font, int id, int base)
{
    Glyph glyph;
    glyph.id = id;
    const QVector<quint32> indexes = font.glyphIndexesForString(QString(QChar(id)));
    if (indexes.isEmpty() || indexes.first() == 0)
        return glyph;
    glyph.index = indexes.first();
    glyph.xadvance = qRound(font.advancesForGlyphIndexes(indexes).first().x());

    const int margin = int(font.pixelSize());
    const int side = 4 * margin;
    QImage scratch(side, side, QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    {
        QPainter painter(&scratch);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::white);
        QGlyphRun run;
        run.setRawFont(font);
        run.setGlyphIndexes(indexes);
        run.setPositions({ QPointF(0, 0) });
        painter.drawGlyphRun(QPointF(margin, margin + base), run);
    }
    int left = side, top = side, right = -1, bottom = -1;
    for (int y = 0; y < side; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = 0; x < side; ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    }
    if (right < 0)
        return glyph;           // a blank such as the space: advance only
    glyph.image = scratch.copy(left, top, right - left + 1, bottom - top + 1);
    glyph.xoffset = left - margin;
    glyph.yoffset = top - margin;
    return glyph;
}

// Places the glyphs row by row, left to right, and answers the page height:
// the smallest power of two that holds every row.
int pack(QVector<Glyph>& glyphs)
{
    int x = 0, y = 0, rowHeight = 0;
    for (Glyph& glyph : glyphs) {
        if (glyph.image.isNull())
            continue;
        if (x + glyph.image.width() > PageWidth) {
            x = 0;
            y += rowHeight + Spacing;
            rowHeight = 0;
        }
        glyph.x = x;
        glyph.y = y;
        x += glyph.image.width() + Spacing;
        rowHeight = qMax(rowHeight, glyph.image.height());
    }
    int height = 16;
    while (height < y + rowHeight)
        height *= 2;
    return height;
}

// The pairs whose kerned advance differs from the plain one by at least half
// a pixel, with the difference rounded to whole pixels.
QMap<QPair<int, int>, int> kerningPairs(const QRawFont& font, const QVector<Glyph>& glyphs)
{
    QMap<QPair<int, int>, int> pairs;
    for (const Glyph& first : glyphs) {
        if (first.index == 0)
            continue;
        for (const Glyph& second : glyphs) {
            if (second.index == 0)
                continue;
            const quint32 indexes[2] = { first.index, second.index };
            QPointF plain[2], kerned[2];
            font.advancesForGlyphIndexes(indexes, plain, 2, QRawFont::SeparateAdvances);
            font.advancesForGlyphIndexes(indexes, kerned, 2, QRawFont::KernedAdvances);
            const int amount = qRound(kerned[0].x() - plain[0].x());
            if (amount != 0)
                pairs.insert({ first.id, second.id }, amount);
        }
    }
    return pairs;
}

void writeAttributes(QXmlStreamWriter& xml, std::initializer_list<std::pair<const char*, int>> values)
{
    for (const auto& value : values)
        xml.writeAttribute(QLatin1String(value.first), QString::number(value.second));
}
} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        QTextStream(stderr) << "usage: make-bitmap-font <font.ttf> <pixel size> <descriptor.fnt> <page.png>\n";
        return 2;
    }
    const int size = args[2].toInt();
    const QRawFont font(args[1], size, QFont::PreferFullHinting);
    if (!font.isValid() || size <= 0) {
        QTextStream(stderr) << "cannot load " << args[1] << " at size " << args[2] << "\n";
        return 1;
    }
    const int base = qRound(font.ascent());
    const int lineHeight = int(std::ceil(font.ascent() + font.descent()));

    QVector<Glyph> glyphs;
    for (int id : characterSet())
        glyphs << renderGlyph(font, id, base);
    const int pageHeight = pack(glyphs);

    QImage page(PageWidth, pageHeight, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::transparent);
    {
        QPainter painter(&page);
        for (const Glyph& glyph : qAsConst(glyphs)) {
            if (!glyph.image.isNull())
                painter.drawImage(glyph.x, glyph.y, glyph.image);
        }
    }
    if (!page.convertToFormat(QImage::Format_ARGB32).save(args[4], "PNG")) {
        QTextStream(stderr) << "cannot write " << args[4] << "\n";
        return 1;
    }

    QFile file(args[3]);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QTextStream(stderr) << "cannot write " << args[3] << "\n";
        return 1;
    }
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("font"));
    xml.writeEmptyElement(QStringLiteral("info"));
    xml.writeAttribute(QStringLiteral("face"), font.familyName());
    writeAttributes(xml, { { "size", size }, { "bold", 0 }, { "italic", 0 }, { "unicode", 0 }, { "smooth", 1 },
                             { "aa", 1 } });
    xml.writeAttribute(QStringLiteral("spacing"), QStringLiteral("%1,%1").arg(Spacing));
    xml.writeEmptyElement(QStringLiteral("common"));
    writeAttributes(xml, { { "lineHeight", lineHeight }, { "base", base }, { "scaleW", PageWidth },
                             { "scaleH", pageHeight }, { "pages", 1 }, { "packed", 0 } });
    xml.writeStartElement(QStringLiteral("pages"));
    xml.writeEmptyElement(QStringLiteral("page"));
    xml.writeAttribute(QStringLiteral("id"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("file"), QFileInfo(args[4]).fileName());
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("chars"));
    xml.writeAttribute(QStringLiteral("count"), QString::number(glyphs.size()));
    for (const Glyph& glyph : qAsConst(glyphs)) {
        xml.writeEmptyElement(QStringLiteral("char"));
        writeAttributes(xml, { { "id", glyph.id }, { "x", glyph.x }, { "y", glyph.y },
                                 { "width", glyph.image.width() }, { "height", glyph.image.height() },
                                 { "xoffset", glyph.xoffset }, { "yoffset", glyph.yoffset },
                                 { "xadvance", glyph.xadvance }, { "page", 0 }, { "chnl", 15 } });
    }
    xml.writeEndElement();
    const QMap<QPair<int, int>, int> pairs = kerningPairs(font, glyphs);
    xml.writeStartElement(QStringLiteral("kernings"));
    xml.writeAttribute(QStringLiteral("count"), QString::number(pairs.size()));
    for (auto pair = pairs.cbegin(); pair != pairs.cend(); ++pair) {
        xml.writeEmptyElement(QStringLiteral("kerning"));
        writeAttributes(xml, { { "first", pair.key().first }, { "second", pair.key().second },
                                 { "amount", pair.value() } });
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return 0;
}
