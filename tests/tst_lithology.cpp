/*
 * Checks how lithology material definitions and symbol pictures are read from the program data
 * folder. A LithologyFolder writes the definition lines, and optionally a symbol picture, into a
 * temporary folder and points the program at it. A ZLithologySymbol built while that folder is set
 * is then inspected: its name and description lists, its code-to-rectangle map, and the pictures
 * cut out by symbol(). The last test builds GAppData on the shipped data folder and checks that
 * every shipped rectangle fits the shipped picture.
 */
#include "app/GAppData.h"
#include "app/XUtility.h"
#include "app/ZLithologySymbol.h"
#include "support/FakeHostInfo.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A data folder with lithology/material_definition_100.txt and, when given,
// lithology/material_symbols_100c.png; the program reads them from there
// while the object lives.
class LithologyFolder
{
public:
    // The lines are joined with newlines and the file ends in one more newline, so an empty list
    // still writes a file holding a single newline.
    LithologyFolder(const QStringList& lines, const QImage& picture = QImage())
    {
        // The lithology subfolder must exist before the file is opened, or the open fails and the
        // definitions file is never written.
        QDir(m_Folder.path()).mkpath(QStringLiteral("lithology"));
        QFile file(m_Folder.filePath(QStringLiteral("lithology/material_definition_100.txt")));
        if (file.open(QIODevice::WriteOnly))
            file.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
        // With a null picture no PNG is written, so only the definitions file is there to be read.
        if (!picture.isNull())
            picture.save(m_Folder.filePath(QStringLiteral("lithology/material_symbols_100c.png")));
        // The destructor resets the folder to an empty string, so the setting does not keep
        // pointing at a folder that m_Folder removes.
        XUtility::setProgramDataFolder(m_Folder.path());
    }
    ~LithologyFolder() { XUtility::setProgramDataFolder(QString()); }

private:
    // QTemporaryDir deletes its folder when it is destroyed. Members are destroyed after the
    // destructor body runs, so the data folder setting is already cleared by then.
    QTemporaryDir m_Folder;
};

// The rectangles as "CODE x y width height", in code order.
QStringList rectsOf(const ZLithologySymbol& symbols)
{
    QStringList rects;
    // The map yields its codes in key order, not file order. In the "file order is kept" row the
    // rectangles come out as G, M, S, SP-SM, while the names stay S, G, M.
    for (auto it = symbols.m_SymbolRects.cbegin(); it != symbols.m_SymbolRects.cend(); ++it) {
        const QRect& r = it.value();
        rects << QStringLiteral("%1 %2 %3 %4 %5").arg(it.key()).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    return rects;
}

// Compares every pixel, so an image with no pixels counts as filled with any colour.
bool filledWith(const QImage& image, QColor color)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != color)
                return false;
        }
    }
    return true;
}
} // namespace

class TestLithology : public QObject
{
    Q_OBJECT
private slots:
    void definitions_data();
    void definitions();
    void symbolPictures();
    void missingFilesLeaveEmptyTables();
    void applicationStateLoadsShippedSymbols();
};

void TestLithology::definitions_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("descriptions");
    QTest::addColumn<QStringList>("rects");

    // The six fields are code, x, y, width, height and description.
    QTest::newRow("six fields") << QStringList { "SAND;0;0;100;100;Sand, fine" } << QStringList { "SAND" }
                                << QStringList { "Sand, fine" } << QStringList { "SAND 0 0 100 100" };
    // The code is upper-cased, and with no sixth field it also serves as the description.
    QTest::newRow("five fields: the code describes itself")
        << QStringList { "sand;0;0;100;100" } << QStringList { "SAND" } << QStringList { "SAND" }
        << QStringList { "SAND 0 0 100 100" };
    QTest::newRow("code with a dash has a symbol but is not listed")
        << QStringList { "CLAY-1;100;0;100;100;Clay, first kind" } << QStringList() << QStringList()
        << QStringList { "CLAY-1 100 0 100 100" };
    // With fewer than five fields the code still gets a rectangle, always 2, 2, 15, 15, but it is
    // not listed.
    QTest::newRow("fewer than five fields: small default rectangle")
        << QStringList { "GRAVEL;10" } << QStringList() << QStringList() << QStringList { "GRAVEL 2 2 15 15" };
    // "A;;1;2;3" loses its empty part and leaves four fields, A, 1, 2 and 3, so it gets the
    // default rectangle rather than 1, 2, 3.
    QTest::newRow("empty parts are dropped before counting")
        << QStringList { "A;;1;2;3" } << QStringList() << QStringList() << QStringList { "A 2 2 15 15" };
    // "Sand" upper-cases to SAND. The second line replaces the rectangle with 200 0 50 50, but the
    // listed name and description stay those of the first line.
    QTest::newRow("repeated code replaces the rectangle only")
        << QStringList { "SAND;0;0;100;100;Sand", "Sand;200;0;50;50;Other sand" } << QStringList { "SAND" }
        << QStringList { "Sand" } << QStringList { "SAND 200 0 50 50" };
    // Lines starting with '#', even after blanks, and the line whose code is in quotes produce
    // nothing, not even a rectangle.
    QTest::newRow("comments and blank lines")
        << QStringList { "# CLAY;0;0;100;100;Clay", "\"SILT\";0;0;100;100", "", " \t ", "  # GW;1;2;3;4" }
        << QStringList() << QStringList() << QStringList();
    QTest::newRow("separators only name nothing")
        << QStringList { ";", " ;;; ", "SP;1;2;3;4;Sand, poorly graded" } << QStringList { "SP" }
        << QStringList { "Sand, poorly graded" } << QStringList { "SP 1 2 3 4" };
    QTest::newRow("blanks are simplified")
        << QStringList { "  ML;  300;\t200 ;100;100;Silt,   low   plasticity  " } << QStringList { "ML" }
        << QStringList { "Silt, low plasticity" } << QStringList { "ML 300 200 100 100" };
    // "x" and "1.5" fail integer parsing and become 0.
    QTest::newRow("numbers that do not parse give 0")
        << QStringList { "PT;x;100;1.5;100;Peat" } << QStringList { "PT" } << QStringList { "Peat" }
        << QStringList { "PT 0 100 0 100" };
    QTest::newRow("file order is kept")
        << QStringList { "S;100;0;100;100;Sand", "G;0;0;100;100;Gravel", "SP-SM;0;100;100;100;Mixed",
                         "M;200;0;100;100" }
        << QStringList { "S", "G", "M" } << QStringList { "Sand", "Gravel", "M" }
        << QStringList { "G 0 0 100 100", "M 200 0 100 100", "S 100 0 100 100", "SP-SM 0 100 100 100" };
}

// codes() and descriptions() must return the same lists as the two member lists.
void TestLithology::definitions()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, names);
    QFETCH(QStringList, descriptions);
    QFETCH(QStringList, rects);
    LithologyFolder folder(lines);
    const ZLithologySymbol symbols;
    QCOMPARE(symbols.m_MaterialNames, names);
    QCOMPARE(symbols.m_MaterialDescriptions, descriptions);
    QCOMPARE(rectsOf(symbols), rects);
    QCOMPARE(symbols.codes(), names);
    QCOMPARE(symbols.descriptions(), descriptions);
}

void TestLithology::symbolPictures()
{
    // The picture is red in its left half and blue in x 100–199.
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (int y = 0; y < 100; ++y) {
        for (int x = 100; x < 200; ++x)
            picture.setPixelColor(x, y, Qt::blue);
    }
    // SMALL at 150, 50, with size 20 by 10, lies wholly in the blue half.
    LithologyFolder folder({ "R;0;0;100;100;Red", "B;100;0;100;100;Blue", "SMALL;150;50;20;10" }, picture);
    const ZLithologySymbol symbols;
    QCOMPARE(symbols.m_Image.size(), QSize(200, 100));

    // The lower-case "r" finds R, so lookups by code ignore case.
    const QImage red = symbols.symbol(QStringLiteral("r"));
    QCOMPARE(red.size(), QSize(100, 100));
    QVERIFY(filledWith(red, Qt::red));
    QVERIFY(filledWith(symbols.symbol(QStringLiteral("B")), Qt::blue));
    QCOMPARE(symbols.symbol(QStringLiteral("SMALL")).size(), QSize(20, 10));

    // A code without a symbol gets a white placeholder.
    const QImage unknown = symbols.symbol(QStringLiteral("CLAY"));
    // A code with no rectangle gets a 100 by 100 ARGB32 image filled with white.
    QCOMPARE(unknown.size(), QSize(100, 100));
    QCOMPARE(unknown.format(), QImage::Format_ARGB32);
    QVERIFY(filledWith(unknown, Qt::white));
}

void TestLithology::missingFilesLeaveEmptyTables()
{
    QTemporaryDir empty;
    XUtility::setProgramDataFolder(empty.path());
    const ZLithologySymbol symbols;
    // The folder is cleared right after construction, so the checks below show that the files are
    // read only while the object is being built.
    XUtility::setProgramDataFolder(QString());
    QVERIFY(symbols.m_Image.isNull());
    QVERIFY(symbols.m_SymbolRects.isEmpty());
    QVERIFY(symbols.codes().isEmpty());
    QVERIFY(symbols.descriptions().isEmpty());
    QVERIFY(filledWith(symbols.symbol(QStringLiteral("SP")), Qt::white));
}

void TestLithology::applicationStateLoadsShippedSymbols()
{
    // The program's own symbols: every rectangle lies inside the picture,
    // and the letters that the cross-section legend splits dual codes into
    // are listed.
    FakeHostInfo host;
    XUtility::setProgramDataFolder(TestPaths::binaryDir() + QStringLiteral("/data"));
    // The GAppData constructor creates m_LithologySymbols from the data folder set just before it.
    GAppData app;
    XUtility::setProgramDataFolder(QString());
    QVERIFY(app.m_LithologySymbols);
    const ZLithologySymbol& symbols = *app.m_LithologySymbols;
    QVERIFY(!symbols.m_Image.isNull());
    const QRect picture = symbols.m_Image.rect();
    for (auto it = symbols.m_SymbolRects.cbegin(); it != symbols.m_SymbolRects.cend(); ++it)
        QVERIFY2(picture.contains(it.value()), qPrintable(it.key()));
    for (const char* code : { "G", "S", "M", "C", "SP", "SM", "CL" })
        QVERIFY2(symbols.codes().contains(QLatin1String(code)), code);
    QCOMPARE(symbols.descriptions().size(), symbols.codes().size());
    // A dual code such as SP-SM has its own rectangle but is left out of the list.
    QVERIFY(symbols.m_SymbolRects.contains(QStringLiteral("SP-SM")));
    QVERIFY(!symbols.codes().contains(QStringLiteral("SP-SM")));
    // SP cut from the real picture must not come back as the white placeholder.
    QVERIFY(!filledWith(symbols.symbol(QStringLiteral("SP")), Qt::white));
}

QTEST_MAIN(TestLithology)
#include "tst_lithology.moc"
