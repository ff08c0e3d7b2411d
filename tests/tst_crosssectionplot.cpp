// The drawn cross section, checked by its pixels at computed positions: tick
// steps, the fixed range and the caption, the ground line, the label fit,
// lithology tiles, widths of columns, screens and log tracks, water levels,
// the legend, and the image and SVG exports.

#include "app/GAppData.h"
#include "app/UserData.h"
#include "layers/wells/CrossSectionBaseline.h"
#include "layers/wells/CrossSectionOption.h"
#include "layers/wells/ZStationData.h"
#include "service/WellData.h"
#include "support/SectionPlotFixture.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using SectionPoints = QList<QPointF>;

namespace {

bool isGridGrey(QRgb pixel)
{
    // Exact match for the default gridline colour that defaultRecord's swatch shows; pixels
    // blended at a line's edges fail it.
    return qRed(pixel) == 210 && qGreen(pixel) == 210 && qBlue(pixel) == 210;
}

bool isDark(QRgb pixel)
{
    // Passes the black frame, ground line and text, and fails the light grid grey.
    return qGray(pixel) < 128;
}

bool isNavy(QRgb pixel)
{
    // Exact match for the default well screen colour.
    return qRed(pixel) == 0 && qGreen(pixel) == 0 && qBlue(pixel) == 128;
}

bool isLogGreen(QRgb pixel)
{
    // Loose bounds around the default log green, so blended pixels along a curve still pass.
    return qRed(pixel) < 60 && qGreen(pixel) > 100 && qBlue(pixel) < 60;
}

// Centres of the runs of pixels that pass, along a row (or a column).
QList<int> runCentres(const QImage& image, int fixed, int from, int to, bool alongRow, bool (*test)(QRgb))
{
    QList<int> centres;
    int start = -1;
    // The loop runs one step past to, so a run that reaches the last pixel is still closed. Each
    // centre is the integer middle of a run's first and last hit: hits at 10..12 give 11, and
    // 10..11 give 10.
    for (int i = from; i <= to + 1; ++i) {
        // At to + 1 the hit is false without reading a pixel, so the read never leaves the
        // requested span.
        const bool hit = i <= to && test(alongRow ? image.pixel(i, fixed) : image.pixel(fixed, i));
        if (hit && start < 0)
            start = i;
        if (!hit && start >= 0) {
            centres << (start + i - 1) / 2;
            start = -1;
        }
    }
    return centres;
}

int countPixels(const QImage& image, const QRect& area, bool (*test)(QRgb))
{
    // The area is clipped to the image, so boxes near an edge never read outside it; an area
    // wholly outside counts 0.
    const QRect rect = area.intersected(image.rect());
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            n += test(image.pixel(x, y)) ? 1 : 0;
    }
    return n;
}

bool notWhite(QRgb pixel)
{
    // Wrapped in a plain function so it can be passed where countPixels takes a test function.
    return !SectionPlotFixture::isWhite(pixel);
}

} // namespace

// Each test builds its own SectionPlotFixture, changes its options, baseline and wells, paints,
// and checks pixels at the positions f.pixel maps from (distance, elevation).
class TestCrossSectionPlot : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void gridLinesAtTickSteps_data();
    void gridLinesAtTickSteps();
    void definedRangeAndCaption_data();
    void definedRangeAndCaption();
    void groundLine_data();
    void groundLine();
    void labelFitLeavesRoomForIds();
    void labelFitStaysFinite();
    void lithologyTiles_data();
    void lithologyTiles();
    void unknownCodeFillsWhite();
    void widths_data();
    void widths();
    void logCurves();
    void waterLevels_data();
    void waterLevels();
    void legendEntries_data();
    void legendEntries();
    void legendItems_data();
    void legendItems();
    void exportSizes_data();
    void exportSizes();
    void exportScalesTheDrawing();
    void exportLeavesScreenUnchanged();
    void svgDocument();
    void svgUnwritable();

private:
    std::unique_ptr<GAppData> m_App;
};

void TestCrossSectionPlot::initTestCase()
{
    m_App = std::make_unique<GAppData>();
    // Symbols are installed once for all tests; a code outside this list, such as ZZ, has none.
    SectionPlotFixture::installSymbols({ QStringLiteral("SP"), QStringLiteral("S"), QStringLiteral("M"),
        QStringLiteral("G"), QStringLiteral("C"), QStringLiteral("GW"), QStringLiteral("SP-SM") });
}

void TestCrossSectionPlot::init()
{
    // Every test starts with unit system 1 on the global user, whatever an earlier test set.
    g_CurrentUser->m_UnitSystemID = 1;
}

void TestCrossSectionPlot::gridLinesAtTickSteps_data()
{
    // length and top are the data extents from zero. The tick lists hold only the inner multiples
    // of the step, and the scans stay just inside the frame, so the frame lines are not counted.
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("top");
    QTest::addColumn<QList<double>>("distanceTicks");
    QTest::addColumn<QList<double>>("elevationTicks");

    // 0..4800: 500 kept (k = 10); 0..400: 50 (k = 9).
    QTest::newRow("0..4800 by 500, 0..400 by 50")
        << 4800.0 << 400.0 << QList<double> { 500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500 }
        << QList<double> { 50, 100, 150, 200, 250, 300, 350 };
    // 0..600: 50 gives k = 13 > 12, so 100; 0..60: 5 gives k = 13 > 10, so 10.
    QTest::newRow("0..600 by 100, 0..60 by 10")
        << 600.0 << 60.0 << QList<double> { 100, 200, 300, 400, 500 } << QList<double> { 10, 20, 30, 40, 50 };
}

void TestCrossSectionPlot::gridLinesAtTickSteps()
{
    QFETCH(double, length);
    QFETCH(double, top);
    QFETCH(QList<double>, distanceTicks);
    QFETCH(QList<double>, elevationTicks);

    SectionPlotFixture f;
    f.baseline->m_XMax = length;
    f.options().m_YRangeMax = float(top);
    f.options().m_ShowGridlines = true;
    const QImage image = f.paint();

    // The scans run at 37% of the height and of the length, which falls between grid lines in both
    // rows: 148 and 22.2 in elevation, 1776 and 222 in distance.
    const int row = f.pixel(0, top * 0.37).y();
    QList<int> expectedX;
    for (double d : distanceTicks)
        expectedX << f.pixel(d, 0).x();
    const QList<int> foundX = runCentres(image, row, 17, 613, true, isGridGrey);
    QCOMPARE(foundX.size(), expectedX.size());
    for (int i = 0; i < foundX.size(); ++i)
        QVERIFY2(std::abs(foundX[i] - expectedX[i]) <= 1, qPrintable(QString::number(foundX[i])));

    const int column = f.pixel(length * 0.37, 0).x();
    QList<int> expectedY;
    for (double e : elevationTicks)
        expectedY.prepend(f.pixel(0, e).y());
    const QList<int> foundY = runCentres(image, column, 12, 408, false, isGridGrey);
    QCOMPARE(foundY.size(), expectedY.size());
    for (int i = 0; i < foundY.size(); ++i)
        QVERIFY2(std::abs(foundY[i] - expectedY[i]) <= 1, qPrintable(QString::number(foundY[i])));
}

void TestCrossSectionPlot::definedRangeAndCaption_data()
{
    QTest::addColumn<bool>("caption");
    QTest::addColumn<int>("top");

    QTest::newRow("caption on: the data area starts 30 px lower") << true << 40;
    QTest::newRow("caption off") << false << 10;
}

void TestCrossSectionPlot::definedRangeAndCaption()
{
    QFETCH(bool, caption);
    QFETCH(int, top);

    // 100..300 over 400 pixels: 2 pixels per unit; the ground at 305 lies
    // 10 pixels above the frame, drawn all the same.
    SectionPlotFixture f(QSize(660, 445 + top - 10));
    f.options().m_ShowCaption = caption;
    f.options().m_YRangeMin = 100.0f;
    f.options().m_YRangeMax = 300.0f;
    f.options().m_ShowGridlines = true;
    f.baseline->m_GroundProfile = { ZPoint2D(0, 305), ZPoint2D(600, 305) };
    const QImage image = f.paint();

    QVERIFY(isDark(image.pixel(100, top)));             // frame top
    QVERIFY(isDark(image.pixel(100, top + 400)));       // frame bottom
    QVERIFY(isDark(image.pixel(100, top - 10)));        // ground beyond the frame
    // At 2 pixels per unit, 250 lies 50 units under the top value of 300, so 100 rows below the
    // frame top; 150 lies 300 rows below it.
    QVERIFY(isGridGrey(image.pixel(100, top + 100)));   // 250
    QVERIFY(isGridGrey(image.pixel(100, top + 300)));   // 150
    // The row just under the 250 line is white, so a grid line is one pixel thick.
    QVERIFY(SectionPlotFixture::isWhite(image.pixel(100, top + 101)));
    // The caption's baseline is 30 px below the top edge, centred.
    const int captionPixels = countPixels(image, QRect(250, 14, 130, 14), isDark);
    // With the caption off, rows 14..28 lie inside the data area, where nothing dark falls between
    // x 250 and 380.
    QCOMPARE(captionPixels > 0, caption);
}

void TestCrossSectionPlot::groundLine_data()
{
    // -999 marks a missing elevation, both in the profile and for the well's ground. In the first
    // row the line from (0,100) to (600,200) passes 150 at 300 and 125 at 150. In the second row
    // the well at 300 with ground 250 supplies the missing point at 300.05, so both halves pass
    // 175 at their middles.
    QTest::addColumn<SectionPoints>("profile");
    QTest::addColumn<double>("wellGround");
    QTest::addColumn<SectionPoints>("drawn");

    QTest::newRow("a gap is bridged") << SectionPoints { { 0, 100 }, { 300, -999 }, { 600, 200 } } << -999.0
                                      << SectionPoints { { 300, 150 }, { 150, 125 } };
    QTest::newRow("a well completes the profile")
        << SectionPoints { { 0, 100 }, { 300.05, -999 }, { 600, 100 } } << 250.0
        << SectionPoints { { 150, 175 }, { 450, 175 } };
    QTest::newRow("no elevations, no line") << SectionPoints { { 0, -999 }, { 600, -999 } } << -999.0
                                            << SectionPoints {};
}

void TestCrossSectionPlot::groundLine()
{
    QFETCH(SectionPoints, profile);
    QFETCH(double, wellGround);
    QFETCH(SectionPoints, drawn);

    SectionPlotFixture f;
    for (const QPointF& p : profile)
        f.baseline->m_GroundProfile.append(ZPoint2D(p.x(), p.y()));
    // The well stands at distance 300, the position of each profile's middle point.
    f.addWell(7, 300, wellGround);
    const QImage image = f.paint();
    for (const QPointF& p : drawn) {
        const QPoint at = f.pixel(p.x(), p.y());
        // A 3 x 3 window around the mapped point allows a pixel of rounding.
        QVERIFY2(countPixels(image, QRect(at - QPoint(1, 1), QSize(3, 3)), isDark) > 0,
            qPrintable(QStringLiteral("%1 %2").arg(p.x()).arg(p.y())));
    }
    if (drawn.isEmpty())
        QCOMPARE(countPixels(image, QRect(25, 20, 535, 380), notWhite), 0);
}

void TestCrossSectionPlot::labelFitLeavesRoomForIds()
{
    SectionPlotFixture f;
    // Auto range, so the plot may raise the top above the padded 100 to fit the text written above
    // the well's ground.
    f.options().m_YRangeMode = 0;
    f.baseline->m_YMaxPadded = 100.0;
    f.baseline->m_YMax = 100.0;
    f.addWell(12345, 300, 100).WellName = QStringLiteral("A much longer name of the well");

    f.paint();
    const double withoutLabels = f.baseline->m_YMax;
    // The id's space above the ground, in elevation units of the final axis,
    // fits within the 10 units the estimate may miss by.
    QImage probe(10, 10, QImage::Format_RGB32);
    QPainter painter(&probe);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(10);
    painter.setFont(font);
    // The id's space in pixels is converted to units with withoutLabels / 400, that is units per
    // row over the 400 data rows. If the id were 30 pixels wide, the space would be 43 and the top
    // would solve to about 112.
    const double space = 10 + painter.fontMetrics().horizontalAdvance(QStringLiteral("12345")) + 3;
    QVERIFY(withoutLabels > 100.0);
    QVERIFY2(std::abs(100.0 + space * withoutLabels / 400.0 - withoutLabels) <= 11.0,
        qPrintable(QString::number(withoutLabels)));

    f.options().m_ShowLabel = true;
    f.paint();
    // The fit made with labels off already allowed for the id, so this choice leaves it unchanged.
    QCOMPARE(f.baseline->m_YMax, withoutLabels);        // label choice 1 writes the id

    // Label field 2 writes the long well name, which needs more than 10 extra units.
    f.data->m_LabelField = 2;
    f.paint();
    QVERIFY(f.baseline->m_YMax > withoutLabels + 10.0);

    f.baseline->m_WellGSElevation[12345] = -999.0;
    f.paint();
    QCOMPARE(f.baseline->m_YMax, 100.0);                // no labelled well: ceil(yHigh)
}

void TestCrossSectionPlot::labelFitStaysFinite()
{
    // 15 pixels of data height cannot hold any label: the fit stops.
    SectionPlotFixture f(QSize(660, 60));
    f.options().m_YRangeMode = 0;
    f.baseline->m_YMaxPadded = 100.0;
    f.addWell(12345, 300, 100);
    f.paint();
    // However small the data area, the top must end finite and bounded, yet still raised above the
    // padded 100.
    QVERIFY(std::isfinite(f.baseline->m_YMax));
    QVERIFY(f.baseline->m_YMax > 100.0 && f.baseline->m_YMax < 1e6);
}

void TestCrossSectionPlot::lithologyTiles_data()
{
    // The first interval runs from depth 0 to 36 and the second from secondFrom to 72. Under
    // ground at 300 together they cover 300 down to 228. A gap of 0.03 must still merge the two,
    // and 0.06 must split them.
    QTest::addColumn<double>("secondFrom");
    QTest::addColumn<QString>("secondCode");
    QTest::addColumn<bool>("topIsRed");

    // One block 300..228 is three whole tiles from its bottom: the top tile's
    // upper half is red. Two blocks: the upper one is a tile (264..288) and
    // a partial tile of the symbol's lower, blue, half on top.
    QTest::newRow("0.03 apart: one block of three tiles") << 36.03 << QStringLiteral("SP") << true;
    QTest::newRow("touching: one block") << 36.0 << QStringLiteral("SP") << true;
    QTest::newRow("0.06 apart: two blocks") << 36.06 << QStringLiteral("SP") << false;
    QTest::newRow("another code: two blocks") << 36.0 << QStringLiteral("GW") << false;
}

void TestCrossSectionPlot::lithologyTiles()
{
    QFETCH(double, secondFrom);
    QFETCH(QString, secondCode);
    QFETCH(bool, topIsRed);

    SectionPlotFixture f;
    f.addWell(1, 300, 300);
    f.addInterval(1, 0, 36, QStringLiteral("SP"));
    f.addInterval(1, secondFrom, 72, secondCode);
    const QImage image = f.paint();
    const int x = f.pixel(300, 0).x();
    // At 299, just under the ground, the top tile's colour tells a merged block from a split one;
    // at 286 the other half of the symbol must show.
    QCOMPARE(SectionPlotFixture::isRed(image.pixel(f.pixel(300, 299))), topIsRed);
    QCOMPARE(SectionPlotFixture::isBlue(image.pixel(f.pixel(300, 299))), !topIsRed);
    QCOMPARE(SectionPlotFixture::isBlue(image.pixel(f.pixel(300, 286))), topIsRed);
    QCOMPARE(SectionPlotFixture::isRed(image.pixel(f.pixel(300, 286))), !topIsRed);
    // The bottom tile is whole in both cases; nothing above the ground.
    QVERIFY(SectionPlotFixture::isRed(image.pixel(f.pixel(300, 250))));
    QVERIFY(SectionPlotFixture::isBlue(image.pixel(f.pixel(300, 230))));
    // 302 lies above the ground and 226 below the last interval, both white.
    QVERIFY(SectionPlotFixture::isWhite(image.pixel(x, f.pixel(300, 302).y())));
    QVERIFY(SectionPlotFixture::isWhite(image.pixel(x, f.pixel(300, 226).y())));
}

void TestCrossSectionPlot::unknownCodeFillsWhite()
{
    // The grid line at 250 crosses the column: a white symbol covers it.
    SectionPlotFixture f;
    f.options().m_ShowGridlines = true;
    f.addWell(1, 300, 300);
    f.addInterval(1, 0, 72, QStringLiteral("ZZ"));
    const QImage image = f.paint();
    QVERIFY(SectionPlotFixture::isWhite(image.pixel(f.pixel(300, 250))));
    // 30 units to the right, past the column, the same line is still grey, so only the column
    // whitens it.
    QVERIFY(isGridGrey(image.pixel(f.pixel(330, 250))));
}

void TestCrossSectionPlot::widths_data()
{
    // index sets all three widths at once: 0 is Normal and 2 is Wider. The screen ends 5 pixels
    // left of the column, for example -12 - 5 = -17, and is 3 or 9 wide. The track starts 3 pixels
    // right of the column, for example 12 + 3 = 15, and is 30 or 90 long. With no column, both are
    // measured from the well line.
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("column");
    QTest::addColumn<int>("halfColumn");
    QTest::addColumn<int>("screenLeft");
    QTest::addColumn<int>("screenRight");
    QTest::addColumn<int>("trackLeft");
    QTest::addColumn<int>("trackRight");

    // Pixel offsets from the well's line.
    QTest::newRow("Normal: 24, 3, 30") << 0 << true << 12 << -20 << -17 << 15 << 45;
    QTest::newRow("Wider: 72, 9, 90") << 2 << true << 36 << -50 << -41 << 39 << 129;
    QTest::newRow("no column: at the well line") << 0 << false << 0 << -3 << 0 << 0 << 30;
}

void TestCrossSectionPlot::widths()
{
    QFETCH(int, index);
    QFETCH(bool, column);
    QFETCH(int, halfColumn);
    QFETCH(int, screenLeft);
    QFETCH(int, screenRight);
    QFETCH(int, trackLeft);
    QFETCH(int, trackRight);

    SectionPlotFixture f;
    CrossSectionOption& o = f.options();
    o.m_LithologyLogWidth = o.m_WellScreenWidth = o.m_GeophysicalLogWidth = index;
    o.m_ShowLithologyLog = column;
    f.addWell(1, 300, 300);
    f.addInterval(1, 0, 72, QStringLiteral("SP"));
    f.addScreen(1, 10, 50);
    f.addSample(1, 100, 0.0);
    f.addSample(1, 150, 10.0);
    const QImage image = f.paint();
    const int well = f.pixel(300, 0).x();
    // Elevation 270 lies within the screen, which runs from depth 10 to 50 below ground at 300,
    // that is 290 down to 250.
    const int screenRow = f.pixel(0, 270).y();

    // The stored unit width stays 24 whichever index is chosen.
    QCOMPARE(f.options().m_LithologyUnitWidth, 24);
    if (column) {
        // One pixel inside each column edge is red, and two pixels outside the left edge is white.
        QVERIFY(SectionPlotFixture::isRed(image.pixel(well - halfColumn + 1, f.pixel(0, 299).y())));
        QVERIFY(SectionPlotFixture::isRed(image.pixel(well + halfColumn - 1, f.pixel(0, 299).y())));
        QVERIFY(SectionPlotFixture::isWhite(image.pixel(well - halfColumn - 2, f.pixel(0, 299).y())));
    }
    QVERIFY(isNavy(image.pixel(well + screenLeft, screenRow)));
    QVERIFY(isNavy(image.pixel(well + screenRight - 1, screenRow)));
    QVERIFY(!isNavy(image.pixel(well + screenLeft - 2, screenRow)));
    QVERIFY(!isNavy(image.pixel(well + screenRight + 1, screenRow)));
    // The track's end ticks stand on the ground, 10 pixels high.
    const QRect tickRows(0, f.pixel(0, 308).y(), 1, 6);
    // Each check uses a window 3 pixels wide at a track end to allow for rounding; 3 pixels past
    // the right end, no green may appear.
    QVERIFY(countPixels(image, tickRows.translated(well + trackLeft - 1, 0).adjusted(0, 0, 2, 0), isLogGreen) > 0);
    QVERIFY(countPixels(image, tickRows.translated(well + trackRight - 1, 0).adjusted(0, 0, 2, 0), isLogGreen) > 0);
    QCOMPARE(countPixels(image, tickRows.translated(well + trackRight + 3, 0).adjusted(0, 0, 2, 0), isLogGreen), 0);
}

void TestCrossSectionPlot::logCurves()
{
    // Well 1: equal values, drawn on the track's left edge (the well line
    // without a column). Well 2: a single sample, no curve and no ticks.
    SectionPlotFixture f;
    f.options().m_ShowLithologyLog = false;
    f.addWell(1, 200, 300);
    f.addSample(1, 100, 5.0);
    f.addSample(1, 150, 5.0);
    f.addWell(2, 400, 300);
    f.addSample(2, 100, 5.0);
    const QImage image = f.paint();
    const QPoint middle = f.pixel(200, 175);
    // Elevation 175 lies between the samples at depths 100 and 150, that is elevations 200 and
    // 150; the equal values put the curve within a pixel of the well line there.
    QVERIFY(countPixels(image, QRect(middle.x() - 1, middle.y(), 3, 1), isLogGreen) > 0);
    // The rest of the track, right of the curve and over the sampled depths, holds no green.
    QCOMPARE(countPixels(image, QRect(middle.x() + 3, f.pixel(0, 210).y(), 28, 70), isLogGreen), 0);
    const QPoint single = f.pixel(400, 300);
    // The box covers the single sample's track from just above the ground to well below it.
    QCOMPARE(countPixels(image, QRect(single.x() - 2, single.y() - 15, 40, 230), isLogGreen), 0);
}

void TestCrossSectionPlot::waterLevels_data()
{
    QTest::addColumn<bool>("shown");
    QTest::newRow("shown") << true;
    QTest::newRow("switched off") << false;
}

void TestCrossSectionPlot::waterLevels()
{
    QFETCH(bool, shown);

    SectionPlotFixture f;
    f.options().m_ShowWaterLevel = shown;
    f.options().m_ShowLithologyLog = false;
    f.options().m_ShowWellScreen = false;
    f.addWell(1, 100, 300);
    f.addWell(2, 300, 300);
    f.addWell(3, 500, 300);
    SectionPlotFixture::setLevel(1, 250.0);
    SectionPlotFixture::setLevel(2, -999.0);
    SectionPlotFixture::setLevel(1, 150.0);     // only the well's first record counts
    const QImage image = f.paint();

    // 16 px square, 5 px left of the well line, lower edge 7 px below the level.
    auto symbolAt = [&](double distance, double level) {
        const QPoint p = f.pixel(distance, level);
        return QRect(p.x() - 21, p.y() - 9, 16, 16);
    };
    QCOMPARE(countPixels(image, symbolAt(100, 250), notWhite) > 0, shown);
    // The later record at 150 for well 1 draws no symbol.
    QCOMPARE(countPixels(image, symbolAt(100, 150), notWhite), 0);
    // Anywhere beside the other wells, below the frame's top edge.
    auto besideWell = [&](double distance) { return QRect(f.pixel(distance, 0).x() - 21, 12, 16, 396); };
    QCOMPARE(countPixels(image, besideWell(300), notWhite), 0);     // -999
    QCOMPARE(countPixels(image, besideWell(500), notWhite), 0);     // no record
}

void TestCrossSectionPlot::legendEntries_data()
{
    // Each code fills the next 10 units of depth. A dual code lists its part before the dash, then
    // those single letters of the part after it that are among G, S, M and C, in that order. Each
    // entry is listed once, in order of first appearance. Codes without symbols and lower-case
    // forms are left out.
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("legend");

    QTest::newRow("dual code: first part, then its letters") << QStringList { "SP-SM" } << QStringList { "SP", "S", "M" };
    QTest::newRow("letters in GSMC order") << QStringList { "SP-MG" } << QStringList { "SP", "G", "M" };
    QTest::newRow("ending in a dash adds nothing") << QStringList { "GW-" } << QStringList {};
    QTest::newRow("each code once") << QStringList { "SP", "SP-SM", "S", "SP" } << QStringList { "SP", "S", "M" };
    QTest::newRow("unknown or lower case") << QStringList { "ZZ", "sp", "UNKNOWN" } << QStringList {};
    QTest::newRow("first occurrence order") << QStringList { "GW", "SP" } << QStringList { "GW", "SP" };
}

void TestCrossSectionPlot::legendEntries()
{
    QFETCH(QStringList, codes);
    QFETCH(QStringList, legend);

    SectionPlotFixture f;
    f.addWell(1, 300, 300);
    double depth = 0.0;
    for (const QString& code : codes) {
        f.addInterval(1, depth, depth + 10, code);
        depth += 10.0;
    }
    f.paint();
    QCOMPARE(f.plot->m_LegendCodes, legend);
    QStringList descriptions;
    for (const QString& code : legend)
        descriptions << code + QStringLiteral(" material");
    // Descriptions must follow the codes one for one, each as the code followed by " material".
    QCOMPARE(f.plot->m_LegendDescriptions, descriptions);
}

void TestCrossSectionPlot::legendItems_data()
{
    QTest::addColumn<bool>("waterLevel");
    QTest::addColumn<bool>("screens");
    QTest::addColumn<bool>("logValues");
    // Column numbers count item boxes from the left; the water level item takes column 0 when it
    // is shown.
    QTest::addColumn<int>("screenColumn");      // -1: no screen item
    QTest::addColumn<int>("logColumn");         // -1: no log item

    QTest::newRow("all three") << true << true << true << 1 << 2;
    QTest::newRow("water level off: the screen item first") << false << true << true << 0 << 1;
    QTest::newRow("no log values: no log item") << false << false << false << -1 << -1;
}

void TestCrossSectionPlot::legendItems()
{
    QFETCH(bool, waterLevel);
    QFETCH(bool, screens);
    QFETCH(bool, logValues);
    QFETCH(int, screenColumn);
    QFETCH(int, logColumn);

    SectionPlotFixture f;
    CrossSectionOption& o = f.options();
    o.m_ShowLegend = true;
    o.m_ShowLithologyLog = false;
    o.m_ShowWaterLevel = waterLevel;
    o.m_ShowWellScreen = screens;
    f.addWell(1, 300, 300);
    if (logValues)
        f.addSample(1, 10, 1.0);
    const QImage image = f.paint();

    // One row: band 25 px high, the item boxes 5 px below its top.
    const int y2 = image.height() - 20;
    // Item boxes stand 125 pixels apart from x 15, each 21 x 17.
    auto box = [&](int column) { return QRect(15 + 125 * column, y2, 21, 17); };
    if (waterLevel)
        QVERIFY(countPixels(image, box(0), notWhite) > 0);
    if (screenColumn >= 0)
        QVERIFY(isNavy(image.pixel(box(screenColumn).left() + 10, y2 + 8)));
    if (logColumn >= 0)
        QVERIFY(countPixels(image, box(logColumn), isLogGreen) > 0);
    if (!waterLevel && screenColumn < 0 && logColumn < 0)
        QCOMPARE(countPixels(image, QRect(0, y2 - 2, image.width(), 20), notWhite), 0);
}

void TestCrossSectionPlot::exportSizes_data()
{
    QTest::addColumn<int>("outputSize");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("resolution");
    QTest::addColumn<QSize>("pixels");

    // Pixels are inches times 96, 192 or 288 for the three resolutions, truncated; for example 210
    // mm is 8.27 inches, giving 793 at 96. An unknown size index uses the width and height as
    // given, like Custom.
    QTest::newRow("A4 portrait, Normal") << 4 << 210.0 << 297.0 << 0 << QSize(793, 1122);
    QTest::newRow("custom 5 x 3, High") << 0 << 5.0 << 3.0 << 1 << QSize(960, 576);
    QTest::newRow("default: Letter landscape, Higher") << 1 << 11.0 << 8.5 << 2 << QSize(3168, 2448);
    QTest::newRow("unknown size counts as Custom") << 9 << 5.0 << 3.0 << 0 << QSize(480, 288);
}

void TestCrossSectionPlot::exportSizes()
{
    QFETCH(int, outputSize);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(int, resolution);
    QFETCH(QSize, pixels);

    SectionPlotFixture f;
    CrossSectionOption& o = f.options();
    o.m_OutputSize = outputSize;
    o.m_OutputWidth = width;
    o.m_OutputHeight = height;
    o.m_Resolution = resolution;
    QCOMPARE(XSetionPlot::outputSize(o), pixels);
    const QImage image = f.plot->renderImage();
    // renderImage returns exactly that size and leaves the screen scale back at 1.
    QCOMPARE(image.size(), pixels);
    QCOMPARE(f.plot->m_Scale, 1.0);
}

void TestCrossSectionPlot::exportScalesTheDrawing()
{
    // At High (scale 2), 6.875 x 4.5 inches: 1320 x 864 pixels; margins,
    // the column, the screen bar and the log track all twice as wide.
    SectionPlotFixture f;
    CrossSectionOption& o = f.options();
    o.m_OutputSize = 0;
    o.m_OutputWidth = 6.875;
    o.m_OutputHeight = 4.5;
    o.m_Resolution = 1;
    f.addWell(1, 300, 300);
    f.addInterval(1, 0, 72, QStringLiteral("SP"));
    f.addScreen(1, 10, 50);
    f.addSample(1, 100, 0.0);
    f.addSample(1, 150, 10.0);
    const QImage image = f.plot->renderImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.size(), QSize(1320, 864));

    // At scale 2 the margins are 30 left, 20 top and 70 below, so 864 - 90 = 774 rows hold the 400
    // units, 1.935 rows per unit; distance takes 2 pixels per unit.
    const double sy = (864 - 70 - 20) / 400.0;
    auto px = [&](double d, double e) { return QPoint(int(30 + d * 2.0), int(20 + (400 - e) * sy)); };
    const int well = px(300, 0).x();
    // The half column doubles from 12 to 24: red one or two pixels inside each edge, white two
    // pixels outside the left edge.
    QVERIFY(SectionPlotFixture::isRed(image.pixel(well - 23, px(0, 299).y())));
    QVERIFY(SectionPlotFixture::isRed(image.pixel(well + 22, px(0, 299).y())));
    QVERIFY(SectionPlotFixture::isWhite(image.pixel(well - 26, px(0, 299).y())));
    const int screenRow = px(0, 270).y();
    // The screen is 6 pixels wide (3 doubled) and ends 10 pixels (5 doubled) left of the column
    // edge.
    QVERIFY(isNavy(image.pixel(well - 24 - 10 - 6, screenRow)));
    QVERIFY(isNavy(image.pixel(well - 24 - 10 - 1, screenRow)));
    QVERIFY(!isNavy(image.pixel(well - 24 - 10 - 8, screenRow)));
    // The log track: 60 pixels, starting 6 pixels right of the column.
    const QRect tickRows(0, px(0, 308).y(), 3, 6);
    QVERIFY(countPixels(image, tickRows.translated(well + 24 + 6 + 60 - 1, 0), isLogGreen) > 0);
    // Four pixels past the track's end, no green may appear.
    QCOMPARE(countPixels(image, tickRows.translated(well + 24 + 6 + 60 + 4, 0), isLogGreen), 0);
}

void TestCrossSectionPlot::exportLeavesScreenUnchanged()
{
    SectionPlotFixture f;
    f.options().m_ShowLegend = true;
    f.options().m_ShowCaption = true;
    f.addWell(1, 300, 300);
    f.addInterval(1, 0, 72, QStringLiteral("SP-SM"));
    // Legend and caption are on, so the export has a legend and scale to restore.
    const QImage before = f.paint();
    const int legendHeight = f.plot->m_LegendHeight;
    f.plot->renderImage();
    QCOMPARE(f.plot->m_Scale, 1.0);
    // After an export, the screen paint must match pixel for pixel, and the scale and legend
    // height must be back as they were.
    QCOMPARE(f.paint(), before);
    QCOMPARE(f.plot->m_LegendHeight, legendHeight);
}

void TestCrossSectionPlot::svgDocument()
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("section.svg"));
    SectionPlotFixture f;
    f.addWell(1, 300, 300);
    f.addInterval(1, 0, 72, QStringLiteral("SP"));
    // Default options export Letter landscape at Higher, the same 3168 x 2448 that exportSizes
    // expects.
    QVERIFY(f.plot->saveSvg(fileName));
    QCOMPARE(f.plot->m_Scale, 1.0);
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray svg = file.readAll();
    QVERIFY(svg.contains("viewBox=\"0 0 3168 2448\""));
    // 3168 pixels at 288 dots per inch: 11 inches, 279.4 mm.
    QVERIFY(svg.contains("width=\"279.4mm\""));
    QVERIFY(svg.contains("<title>Cross Section</title>"));
    QVERIFY(svg.contains("<desc>Created by Quorvel Explorer</desc>"));
    // The drawing is written into the document as an embedded raster image.
    QVERIFY(svg.contains("<image"));
}

void TestCrossSectionPlot::svgUnwritable()
{
    QTemporaryDir dir;
    SectionPlotFixture f;
    f.addWell(1, 300, 300);
    // A missing folder makes saving fail, and the scale is still restored to 1.
    QVERIFY(!f.plot->saveSvg(dir.filePath(QStringLiteral("missing/folder/section.svg"))));
    QCOMPARE(f.plot->m_Scale, 1.0);

    // A file that cannot be replaced (a folder of that name) is left as it is.
    const QString taken = dir.filePath(QStringLiteral("taken.svg"));
    QVERIFY(QDir().mkpath(taken));
    QVERIFY(!f.plot->saveSvg(taken));
    QVERIFY(QFileInfo(taken).isDir());
}

QTEST_MAIN(TestCrossSectionPlot)
#include "tst_crosssectionplot.moc"
