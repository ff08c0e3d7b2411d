/*
 * Exercises BitmapFont, which reads an XML font descriptor named after the font and its size from
 * the Fonts folder of the program data folder. It keeps the line metrics, a fixed table of glyphs
 * indexed by character code and a set of kerning pairs, and turns text into textured corner
 * vertices and widths. Each test writes a descriptor into a temporary folder through FontFolder,
 * builds fonts from it, and may rewrite the file before calling load again. The tests fix how
 * missing, unreadable or out-of-range values are read, that a failed load keeps the previous font,
 * how offsets, advances and kerning place glyphs, and that GAppData loads the shipped font.
 */
#include "app/BitmapFont.h"
#include "app/GAppData.h"
#include "app/XUtility.h"
#include "support/FakeHostInfo.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The page size of 128 x 64 is the divisor for every texture coordinate checked below.
const char* const Common = R"(<common lineHeight="24" base="19" scaleW="128" scaleH="64" pages="1" packed="0"/>)";

// Space, A, V and a of a small font whose page is 128 x 64.
const char* const Chars = R"(<chars count="4">
  <char id="32" x="0" y="0" width="0" height="0" xoffset="0" yoffset="0" xadvance="6" page="0"/>
  <char id="65" x="10" y="4" width="12" height="15" xoffset="1" yoffset="4" xadvance="13" page="0"/>
  <char id="86" x="30" y="4" width="13" height="15" xoffset="0" yoffset="4" xadvance="13" page="0"/>
  <char id="97" x="50" y="20" width="9" height="11" xoffset="2" yoffset="8" xadvance="12" page="0"/>
</chars>)";

// A single pair: V after A moves two pixels left. The reverse pair, V then A, has no kerning in
// this font.
const char* const Kernings = R"(<kernings count="1"><kerning first="65" second="86" amount="-2"/></kernings>)";

QByteArray descriptor(const QByteArray& body)
{
    // Wraps a body in the font root element after an info line, so the body supplies common, chars
    // and kernings as direct children.
    return "<?xml version=\"1.0\"?>\n<font>\n<info face=\"Test\" size=\"20\"/>\n" + body + "\n</font>\n";
}

QByteArray smallFont(bool kerned = true)
{
    // Passing false leaves out the kernings element, which gives the same glyphs with no pairs.
    return descriptor(QByteArray(Common) + Chars + (kerned ? Kernings : ""));
}

// A data folder holding Fonts/test20.fnt; the program reads it from there
// while the object lives.
class FontFolder
{
public:
    // Creates the Fonts subfolder, writes the descriptor and points the program data folder at the
    // temporary folder. The destructor resets that path to empty, so no later test reads a folder
    // that QTemporaryDir has removed.
    explicit FontFolder(const QByteArray& content)
    {
        QDir(m_Folder.path()).mkpath(QStringLiteral("Fonts"));
        write(content);
        XUtility::setProgramDataFolder(m_Folder.path());
    }
    ~FontFolder() { XUtility::setProgramDataFolder(QString()); }

    // BitmapFont("test", 20) resolves to this file, as loadsDescriptor checks through filePath.
    QString fileName() const { return m_Folder.filePath(QStringLiteral("Fonts/test20.fnt")); }

    // Truncates and rewrites the file in place, so a font that is already built can be reloaded
    // from new content. A failed open fails the running test through QVERIFY.
    void write(const QByteArray& content) const
    {
        QFile file(fileName());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

private:
    QTemporaryDir m_Folder;
};

// Packs a vertex as u, v, x, y so that one QCOMPARE checks a whole corner.
QList<double> corner(const GlyphVertex& vertex)
{
    return { vertex.u, vertex.v, vertex.x, vertex.y };
}
} // namespace

class TestBitmapFont : public QObject
{
    Q_OBJECT
private slots:
    void loadsDescriptor();
    void glyphIdsOutsideTable_data();
    void glyphIdsOutsideTable();
    void failedLoadKeepsFont_data();
    void failedLoadKeepsFont();
    void kerningsAreOptional_data();
    void kerningsAreOptional();
    void layoutPlacesGlyphs();
    void kerningShiftsOnlyTheGlyph();
    void charactersOutsideLatin1AreSkipped();
    void textWidth_data();
    void textWidth();
    void emptyFontLaysOutNothingVisible();
    void applicationStateLoadsShippedFont();
};

void TestBitmapFont::loadsDescriptor()
{
    // Unknown elements and attributes are ignored, a missing or unreadable
    // value counts as 0, and a repeated kerning pair keeps its last amount.
    FontFolder folder(descriptor(QByteArray(Common) + R"(<pages><page id="0" file="test20_0.png"/></pages>
<chars count="3">
  <char id="65" x="10" y="4" width="12" height="15" xoffset="1" yoffset="-4" xadvance="13" page="0" chnl="15"/>
  <note id="66" width="9"/>
  <char id="67" x="7" width="abc" xoffset="70000"/>
</chars>
<kernings count="3">
  <kerning first="65" second="86" amount="-1"/>
  <kerning first="86" second="65" amount="-3"/>
  <kerning first="65" second="86" amount="-2"/>
</kernings>)"));
    BitmapFont font(QStringLiteral("test"), 20);
    QCOMPARE(font.filePath(), folder.fileName());

    QCOMPARE(font.lineHeight(), quint16(24));
    QCOMPARE(font.base(), quint16(19));
    QCOMPARE(font.scaleW(), quint16(128));
    QCOMPARE(font.scaleH(), quint16(64));
    QCOMPARE(font.pages(), quint16(1));

    const BitmapFont::Glyph a = font.glyph('A');
    QCOMPARE((QList<int> { a.x, a.y, a.width, a.height, a.xoffset, a.yoffset, a.xadvance, a.page }),
             (QList<int> { 10, 4, 12, 15, 1, -4, 13, 0 }));
    // Code 66 appears only in a note element, which is ignored, so B keeps an empty glyph.
    QCOMPARE(font.glyph('B').width, qint16(0));
    const BitmapFont::Glyph c = font.glyph('C');
    // The width text "abc" of C and its xoffset 70000, beyond the qint16 range, both read as 0.
    // Its y, height and the remaining fields are missing and also read as 0.
    QCOMPARE((QList<int> { c.x, c.y, c.width, c.height, c.xoffset, c.yoffset, c.xadvance, c.page }),
             (QList<int> { 7, 0, 0, 0, 0, 0, 0, 0 }));

    // The three kerning elements name two distinct pairs; the repeat of A, V replaces -1 with -2,
    // and an unlisted pair gives 0.
    QCOMPARE(font.kerningCount(), 2);
    QCOMPARE(font.kerning('A', 'V'), qint16(-2));
    QCOMPARE(font.kerning('V', 'A'), qint16(-3));
    QCOMPARE(font.kerning('A', 'A'), qint16(0));
}

void TestBitmapFont::glyphIdsOutsideTable_data()
{
    QTest::addColumn<QByteArray>("id");
    QTest::addColumn<int>("slot");      // the slot that takes the glyph, -1 for none
    // The table has slots 0 to 255. Ids past it, negative ids and ids too large for 32 bits are
    // dropped, while a missing or unreadable id lands in slot 0.
    QTest::newRow("last slot") << QByteArray("id=\"255\"") << 255;
    QTest::newRow("one past the table") << QByteArray("id=\"256\"") << -1;
    QTest::newRow("beyond 16 bits") << QByteArray("id=\"65601\"") << -1;
    QTest::newRow("negative") << QByteArray("id=\"-1\"") << -1;
    QTest::newRow("beyond 32 bits") << QByteArray("id=\"99999999999\"") << -1;
    QTest::newRow("missing id counts as 0") << QByteArray() << 0;
    QTest::newRow("unreadable id counts as 0") << QByteArray("id=\"A\"") << 0;
}

void TestBitmapFont::glyphIdsOutsideTable()
{
    QFETCH(QByteArray, id);
    QFETCH(int, slot);
    FontFolder folder(descriptor(QByteArray(Common) + "<chars><char " + id + " width=\"7\" xadvance=\"8\"/></chars>"));
    BitmapFont font(QStringLiteral("test"), 20);
    // The load succeeds whatever the id is, as the page width that was read back shows.
    QCOMPARE(font.scaleW(), quint16(128));
    for (int code = 0; code < BitmapFont::GlyphCount; ++code)
        QCOMPARE(font.glyph(code).width, qint16(code == slot ? 7 : 0));
    // Lookups outside the table return a glyph of width 0.
    QCOMPARE(font.glyph(256).width, qint16(0));
    QCOMPARE(font.glyph(-1).width, qint16(0));
}

void TestBitmapFont::failedLoadKeepsFont_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("remove");
    QTest::newRow("root is not font")
        << QByteArray("<fnt>" + QByteArray(Common) + Chars + "</fnt>") << false;
    QTest::newRow("no common") << descriptor(Chars) << false;
    QTest::newRow("no chars") << descriptor(Common) << false;
    // common must be a direct child of font; nested inside info it is not found.
    QTest::newRow("common nested deeper") << descriptor("<info>" + QByteArray(Common) + "</info>" + Chars) << false;
    QTest::newRow("not well formed") << QByteArray("<font><common lineHeight=\"9\"/><chars>") << false;
    QTest::newRow("empty file") << QByteArray() << false;
    QTest::newRow("missing file") << QByteArray() << true;
}

void TestBitmapFont::failedLoadKeepsFont()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, remove);
    // A good font is loaded first, so the test can show that the failed reload keeps all of it.
    FontFolder folder(smallFont());
    BitmapFont font(QStringLiteral("test"), 20);
    QCOMPARE(font.glyph('A').width, qint16(12));

    if (remove)
        QVERIFY(QFile::remove(folder.fileName()));
    else
        folder.write(content);
    // Each broken descriptor, and a missing file, makes load return false, while metrics, glyphs
    // and kernings keep their earlier values.
    QVERIFY(!font.load());
    QCOMPARE(font.lineHeight(), quint16(24));
    QCOMPARE(font.scaleW(), quint16(128));
    QCOMPARE(font.glyph('A').width, qint16(12));
    QCOMPARE(font.glyph('V').xadvance, qint16(13));
    QCOMPARE(font.kerning('A', 'V'), qint16(-2));
}

void TestBitmapFont::kerningsAreOptional_data()
{
    QTest::addColumn<QByteArray>("kernings");
    QTest::newRow("no kernings element") << QByteArray();
    QTest::newRow("empty kernings element") << QByteArray("<kernings count=\"0\"/>");
    QTest::newRow("only other children") << QByteArray("<kernings><pair first=\"65\" second=\"86\"/></kernings>");
}

void TestBitmapFont::kerningsAreOptional()
{
    QFETCH(QByteArray, kernings);
    // The font is built first without kernings and then reloaded from each variant; any element
    // other than kerning inside kernings is ignored.
    FontFolder folder(smallFont(false));
    BitmapFont font(QStringLiteral("test"), 20);
    folder.write(descriptor(QByteArray(Common) + Chars + kernings));
    QVERIFY(font.load());
    QCOMPARE(font.kerningCount(), 0);
    QCOMPARE(font.glyph('V').width, qint16(13));
}

void TestBitmapFont::layoutPlacesGlyphs()
{
    FontFolder folder(smallFont());
    BitmapFont font(QStringLiteral("test"), 20);
    // Empty text gives no vertices.
    QVERIFY(font.layoutText(QString()).isEmpty());

    // One character: its texture coordinates span exactly its box in the
    // page, v counted from the page's bottom; corners run top-left,
    // top-right, bottom-right, bottom-left.
    const QList<GlyphVertex> a = font.layoutText(QStringLiteral("A"));
    QCOMPARE(a.size(), 4);
    // The box of A covers x 10 to 22 and y 4 to 19 in the page, so u runs from 10 / 128 to 22 /
    // 128 and v from 1 - 4 / 64 to 1 - 19 / 64. On screen x runs from its xoffset 1 to 1 + 12 =
    // 13, and y from its yoffset 4 to 4 + 15 = 19.
    const double uL = 10.0 / 128, uR = 22.0 / 128, vT = 1.0 - 4.0 / 64, vB = 1.0 - 19.0 / 64;
    QCOMPARE(corner(a[0]), (QList<double> { uL, vT, 1, 4 }));
    QCOMPARE(corner(a[1]), (QList<double> { uR, vT, 13, 4 }));
    QCOMPARE(corner(a[2]), (QList<double> { uR, vB, 13, 19 }));
    QCOMPARE(corner(a[3]), (QList<double> { uL, vB, 1, 19 }));

    // The pen moves by each advance: a follows the space at 6.
    const QList<GlyphVertex> text = font.layoutText(QStringLiteral(" a"));
    // The space still emits four vertices even though it has zero size, so the top-left corner of
    // a is vertex 4. Pen 6 plus xoffset 2 gives x 8, y is its yoffset 8, and u and v come from its
    // page point 50, 20.
    QCOMPARE(text.size(), 8);
    QCOMPARE(corner(text[4]), (QList<double> { 50.0 / 128, 1.0 - 20.0 / 64, 8, 8 }));
    // The bottom-right corner lies 8 + 9 = 17 across and 8 + 11 = 19 down, at page point 59, 31.
    QCOMPARE(corner(text[6]), (QList<double> { 59.0 / 128, 1.0 - 31.0 / 64, 17, 19 }));
}

void TestBitmapFont::kerningShiftsOnlyTheGlyph()
{
    // plain is built before the kernings are written and kerned after; both use the same glyphs.
    FontFolder folder(smallFont(false));
    BitmapFont plain(QStringLiteral("test"), 20);
    folder.write(smallFont(true));
    BitmapFont kerned(QStringLiteral("test"), 20);

    const QList<GlyphVertex> without = plain.layoutText(QStringLiteral("AVA"));
    const QList<GlyphVertex> with = kerned.layoutText(QStringLiteral("AVA"));
    QCOMPARE(with.size(), 12);
    for (int i = 0; i < 12; ++i) {
        // V moves two pixels left; the A after it stands where it stood.
        const double shift = i >= 4 && i < 8 ? -2.0 : 0.0;
        QCOMPARE(with[i].x, without[i].x + shift);
        QCOMPARE(with[i].y, without[i].y);
        QCOMPARE(with[i].u, without[i].u);
    }
    // The left corner of V is pen 13, plus kerning -2, plus xoffset 0, which gives 11. The next A
    // sits at pen 13 + 13 = 26 plus xoffset 1, which gives 27, so the kerning never moves the pen.
    QCOMPARE(with[4].x, 11.0);
    QCOMPARE(with[8].x, 27.0);
}

void TestBitmapFont::charactersOutsideLatin1AreSkipped()
{
    FontFolder folder(smallFont());
    BitmapFont font(QStringLiteral("test"), 20);
    // The skipped character neither moves the pen nor lets the kerning of
    // the pair around it apply.
    for (const QString& text : { QStringLiteral("A\u4e2dV"), QString("A") + QChar(0) + "V" }) {
        const QList<GlyphVertex> vertices = font.layoutText(text);
        QCOMPARE(vertices.size(), 8);
        QCOMPARE(vertices[4].x, 13.0);
    }
    // Text made only of skipped characters gives no vertices.
    QVERIFY(font.layoutText(QStringLiteral("\u4e2d\u6587")).isEmpty());
}

void TestBitmapFont::textWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("three blanks") << QStringLiteral("   ") << 0;
    // Blanks alone measure 0, including the tab and the newline, which have no glyph in this font.
    QTest::newRow("blanks of other kinds") << QStringLiteral(" \t\n") << 0;
    // a ends at its xoffset 2 plus its width 9, which is 11; a leading space adds its advance of
    // 6, giving 17.
    QTest::newRow("one letter: offset and width") << QStringLiteral("a") << 2 + 9;
    QTest::newRow("leading blank advances") << QStringLiteral(" a") << 6 + 2 + 9;
    // After a, the space starts at pen 12 with zero width, so the width is 12, not 11. AV ends at
    // the right edge of V: 13 - 2 + 0 + 13 = 24.
    QTest::newRow("trailing blank ends at the pen") << QStringLiteral("a ") << 12;
    QTest::newRow("kerned pair") << QStringLiteral("AV") << 13 - 2 + 13;
    QTest::newRow("character beyond Latin-1 adds nothing") << QStringLiteral("a\u4e2d") << 11;
    QTest::newRow("nothing placeable") << QStringLiteral("\u4e2d") << 0;
}

void TestBitmapFont::textWidth()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    FontFolder folder(smallFont());
    BitmapFont font(QStringLiteral("test"), 20);
    QCOMPARE(font.textWidth(text), width);
}

void TestBitmapFont::emptyFontLaysOutNothingVisible()
{
    FontFolder folder(smallFont());
    // No Fonts/missing20.fnt exists, so the font stays empty and its page width is 0.
    BitmapFont font(QStringLiteral("missing"), 20);
    QCOMPARE(font.scaleW(), quint16(0));
    // Each character still gets its corners, all on one spot, and the
    // texture coordinates stay numbers although the page size is unknown.
    const QList<GlyphVertex> vertices = font.layoutText(QStringLiteral("AV"));
    QCOMPARE(vertices.size(), 8);
    for (const GlyphVertex& vertex : vertices) {
        QCOMPARE(vertex.x, 0.0);
        QCOMPARE(vertex.y, 0.0);
        QVERIFY(qIsFinite(vertex.u) && qIsFinite(vertex.v));
    }
    QCOMPARE(font.textWidth(QStringLiteral("AV")), 0);
}

void TestBitmapFont::applicationStateLoadsShippedFont()
{
    // The program's own font: descriptor in the data folder, page image in
    // the resources; every printable glyph lies inside the page.
    FakeHostInfo host;
    // The data folder is set only while GAppData is constructed, so the font and its texture must
    // be loaded during construction. Resetting the folder right after keeps later tests off the
    // build data.
    XUtility::setProgramDataFolder(TestPaths::binaryDir() + QStringLiteral("/data"));
    GAppData app;
    XUtility::setProgramDataFolder(QString());
    QVERIFY(app.m_Font);
    QVERIFY(app.m_FontTexture);
    const BitmapFont& font = *app.m_Font;
    QVERIFY(font.lineHeight() > 0);
    QVERIFY(font.base() > 0 && font.base() <= font.lineHeight());

    const QImage page(QStringLiteral(":/fonts/calibri20_0.png"));
    QVERIFY(!page.isNull());
    // The page image must match the page size in the descriptor exactly, because texture
    // coordinates divide pixel boxes by that size.
    QCOMPARE(page.size(), QSize(font.scaleW(), font.scaleH()));
    QVERIFY(page.hasAlphaChannel());
    // Codes 33 to 255 are checked except 127 to 160. Each glyph needs a positive size and advance
    // and a box inside the page.
    for (int code = 33; code < BitmapFont::GlyphCount; ++code) {
        if (code > 126 && code <= 160)
            continue;
        const BitmapFont::Glyph glyph = font.glyph(code);
        QVERIFY2(glyph.width > 0 && glyph.height > 0 && glyph.xadvance > 0, qPrintable(QString::number(code)));
        QVERIFY2(glyph.x >= 0 && glyph.y >= 0 && glyph.x + glyph.width <= page.width()
                     && glyph.y + glyph.height <= page.height(),
                 qPrintable(QString::number(code)));
    }
    QVERIFY(font.glyph(' ').xadvance > 0);
    QVERIFY(font.kerningCount() > 0);
    QVERIFY(font.kerning('A', 'V') < 0);
    // Blanks measure 0 with the real font too, and appending " 12" makes the text wider.
    QCOMPARE(font.textWidth(QStringLiteral("   ")), 0);
    QVERIFY(font.textWidth(QStringLiteral("Well 12")) > font.textWidth(QStringLiteral("Well")));
}

QTEST_MAIN(TestBitmapFont)
#include "tst_bitmapfont.moc"
