// The Piper diagram's drawing model: unit conversion with the alkalinity
// fallback, projection into the three fields, the square viewport, the
// image size, the grid, the symbols and the legend block, recorded in
// diagram units.
#include "support/RecordingPaintDevice.h"

#include "charts/PiperOptions.h"
#include "layers/chemistry/PiperDrawing.h"
#include "layers/chemistry/PiperGeometry.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using Ions = PiperGeometry::Ions;
using Shape = RecordingPaintDevice::Shape;

// Nothing reported but what the caller sets.
Ions geometryIons(double ca, double mg, double na, double k, double alkalinity, double so4, double cl)
{
    // Starting from a default-constructed Ions leaves co3 and hco3 at the struct's own defaults,
    // so callers that test the carbonate fallback, such as boxTexts, set those two fields
    // afterwards.
    Ions ions;
    ions.ca = ca;
    ions.mg = mg;
    ions.na = na;
    ions.k = k;
    ions.alkalinity = alkalinity;
    ions.so4 = so4;
    ions.cl = cl;
    return ions;
}

// Options that draw neither grid unless asked.
PiperOptions geometryOptions()
{
    // Each test that needs a grid turns its grid back on, so shapes recorded by the other tests
    // hold only the frame, the texts and the figures.
    PiperOptions options;
    options.m_MajorGridVisible = false;
    options.m_MinorGridVisible = false;
    return options;
}

// Every row is red and carries the texts "W<n>", "Name <n>" and "Note <n>", so tests can find a
// row's text shapes by its index. The default kind 2 draws a filled circle, as symbols_data shows,
// which is why legendOverflow counts ellipses.
std::vector<PiperDrawing::LegendRow> legendRows(int count, bool highlighted = false, int kind = 2)
{
    std::vector<PiperDrawing::LegendRow> rows(count);
    for (int n = 0; n < count; ++n) {
        rows[n].color = Qt::red;
        rows[n].kind = kind;
        rows[n].highlighted = highlighted;
        rows[n].texts[0] = QStringLiteral("W%1").arg(n);
        rows[n].texts[1] = QStringLiteral("Name %1").arg(n);
        rows[n].texts[2] = QStringLiteral("Note %1").arg(n);
    }
    return rows;
}

// The header uses a bold font of 30 px, which legendOverflow checks on the recorded "Site ID"
// header text.
PiperDrawing::LegendLayout siteLayout()
{
    PiperDrawing::LegendLayout layout;
    layout.titles[0] = QStringLiteral("Site ID");
    layout.titles[1] = QStringLiteral("Site Name");
    layout.titles[2] = QStringLiteral("Comments");
    layout.headerFont = PiperDrawing::boldPixelFont(30);
    return layout;
}

// Measures the base font on a RecordingPaintDevice, the device drawLegend paints on in these
// tests. Expected row positions written as -927 + n * h then use the same row pitch as the legend.
int legendRowHeight()
{
    RecordingPaintDevice device;
    return QFontMetrics(PiperDrawing::baseFont(), &device).height();
}

} // namespace

// Registers Ions with the meta-type system so it can be used as a QTest data column and read back
// with QFETCH.
Q_DECLARE_METATYPE(PiperGeometry::Ions)

class TestPiperGeometry : public QObject
{
    Q_OBJECT
private slots:
    // Each *_data slot supplies rows that QtTest feeds, one at a time, to the slot of the same
    // name without the suffix.
    void projection_data();
    void projection();
    void alkalinityFallback_data();
    void alkalinityFallback();
    void zeroSumPlacesNothing_data();
    void zeroSumPlacesNothing();
    void viewportAndMouse_data();
    void viewportAndMouse();
    void imageSize_data();
    void imageSize();
    void gridSegments();
    void gridStyle_data();
    void gridStyle();
    void frameTitleAndFigures();
    void symbols_data();
    void symbols();
    void legendColumns_data();
    void legendColumns();
    void legendOverflow();
    void legendHighlightOutline_data();
    void legendHighlightOutline();
    void legendNothingToShow();
    void boxTexts();
};

// Expected points are in diagram units. Each row has both a cation and an anion, because
// zeroSumPlacesNothing shows that project fails when either sum is zero. That is why the "Ca 100
// %" row also carries chloride.
void TestPiperGeometry::projection_data()
{
    QTest::addColumn<Ions>("ions");
    QTest::addColumn<int>("field");
    QTest::addColumn<QPointF>("point");

    // Pure calcium with some chloride: the cation triangle's left corner.
    QTest::newRow("Ca 100 %") << geometryIons(40.08, 0, 0, 0, 0, 0, 35.45) << int(PiperGeometry::Cation)
                              << QPointF(-1050.0, 952.6);
    // The top corner of the cation triangle lies within 1e-3 of the point given here. The frame
    // draws that corner at the truncated point (-550, 86).
    QTest::newRow("Mg 100 %") << geometryIons(0, 24.31, 0, 0, 0, 0, 35.45) << int(PiperGeometry::Cation)
                              << QPointF(-550.0284, 86.6);
    QTest::newRow("Cl 100 %") << geometryIons(40.08, 0, 0, 0, 0, 0, 35.45) << int(PiperGeometry::Anion)
                              << QPointF(1050.0, 952.6);
    QTest::newRow("SO4 100 %") << geometryIons(40.08, 0, 0, 0, 0, 96.0, 0) << int(PiperGeometry::Anion)
                               << QPointF(550.0284, 86.6);
    QTest::newRow("diamond bottom: Na + K and alkalinity")
        << geometryIons(0, 0, 22.99, 0, 100.09, 0, 0) << int(PiperGeometry::Diamond) << QPointF(0.0, 866.0);
    // Worked value: 1154.7 * 8.66 / 10 = 999.97, so x = (500 - 999.97 - 500) * 0.5 ≈ -499.99 and y
    // = -(-866 + 865.98) ≈ 0.02. That is the diamond's left corner (-500, 0).
    QTest::newRow("diamond left: Ca + Mg and alkalinity")
        << geometryIons(40.08, 0, 0, 0, 100.09, 0, 0) << int(PiperGeometry::Diamond)
        << QPointF((500.0 - 1154.7 * 8.66 / 10.0 - 500.0) * 0.5, -(-500.0 * 1.732 - (500.0 - 1154.7 * 8.66 / 10.0 - 500.0) * 0.5 * 1.732));
    // Worked value: -(999.97 - 500) * 1.732 ≈ -865.95, which is the diamond's top corner at (0,
    // -866).
    QTest::newRow("diamond top: Ca + Mg and SO4 + Cl")
        << geometryIons(40.08, 0, 0, 0, 0, 0, 35.45) << int(PiperGeometry::Diamond)
        << QPointF(0.0, -(1154.7 * 8.66 / 10.0 - 500.0) * 1.732);
}

// Only the field named by the row is checked. Each axis must agree within 1e-3, and on failure the
// message prints the actual point to four decimals.
void TestPiperGeometry::projection()
{
    QFETCH(Ions, ions);
    QFETCH(int, field);
    QFETCH(QPointF, point);
    PiperGeometry::Points points;
    QVERIFY(PiperGeometry::project(ions, &points));
    QVERIFY2(std::abs(points.at[field].x() - point.x()) < 1e-3 && std::abs(points.at[field].y() - point.y()) < 1e-3,
        qPrintable(QStringLiteral("(%1, %2)").arg(points.at[field].x(), 0, 'f', 4).arg(points.at[field].y(), 0, 'f', 4)));
}

// A value of -1 or NaN counts as missing. When the reported alkalinity is missing, the expected
// meq comes from CO3 plus HCO3, and a missing CO3 adds nothing. Since HCO3 122.02 gives 2 meq,
// HCO3 61.01 gives 1, so CO3 60.01 must account for the other 2 of the 3.
void TestPiperGeometry::alkalinityFallback_data()
{
    QTest::addColumn<double>("alkalinity");
    QTest::addColumn<double>("co3");
    QTest::addColumn<double>("hco3");
    QTest::addColumn<double>("meq");

    QTest::newRow("-1 with HCO3 122.02, CO3 missing") << -1.0 << -1.0 << 122.02 << 2.0;
    QTest::newRow("not a number with both") << std::numeric_limits<double>::quiet_NaN() << 60.01 << 61.01 << 3.0;
    QTest::newRow("all three missing") << -1.0 << -1.0 << -1.0 << 0.0;
    QTest::newRow("alkalinity reported wins") << 100.09 << 60.01 << 61.01 << 2.0;
    // A reported 0 is a real value. It wins over the carbonates, so the result is 0 and not 3.
    QTest::newRow("alkalinity 0 is reported") << 0.0 << 60.01 << 61.01 << 0.0;
}

// Conversion happens first (toMeq), and alkalinityMeq then picks between the reported alkalinity
// and the carbonate sum. Rounding to 1e-9 removes floating-point noise, so the exact QCOMPARE
// against whole meq values can pass.
void TestPiperGeometry::alkalinityFallback()
{
    QFETCH(double, meq);
    QFETCH(double, alkalinity);
    QFETCH(double, co3);
    QFETCH(double, hco3);
    Ions mg;
    mg.alkalinity = alkalinity;
    mg.co3 = co3;
    mg.hco3 = hco3;
    QCOMPARE(qRound64(PiperGeometry::alkalinityMeq(PiperGeometry::toMeq(mg)) * 1e9) / 1e9, meq);
}

void TestPiperGeometry::zeroSumPlacesNothing_data()
{
    QTest::addColumn<Ions>("ions");
    // The diamond needs both sums. The first row has anions but no cations, and the second has
    // cations but, with alkalinity missing and SO4 and Cl at 0, no anions.
    QTest::newRow("no cations") << geometryIons(0, 0, 0, 0, 100.09, 10, 10);
    QTest::newRow("no anions") << geometryIons(10, 10, 10, 10, -1, 0, 0);
    // A single NaN makes the cation sum NaN, and project must refuse that just as it refuses a
    // zero sum.
    QTest::newRow("a cation not a number") << geometryIons(std::numeric_limits<double>::quiet_NaN(), 1, 1, 1, 1, 1, 1);
}

void TestPiperGeometry::zeroSumPlacesNothing()
{
    QFETCH(Ions, ions);
    PiperGeometry::Points points;
    // The sentinel (7, 7) proves that a failed project leaves the output untouched instead of
    // writing partial points.
    points.at[0] = QPointF(7, 7);
    QVERIFY(!PiperGeometry::project(ions, &points));
    QCOMPARE(points.at[0], QPointF(7, 7));
}

// The viewport is the largest centred square, and its side spans 2200 diagram units, with x
// starting at -1100 and y at -1000. Worked value for "wide": (1101 - 550) / 2 = 275.5 truncates to
// 275, and the scale is 2200 / 550 = 4. The mouse point (550, 275) gives ((550 - 275) * 4 - 1100,
// (275 - 0) * 4 - 1000) = (0, 100).
void TestPiperGeometry::viewportAndMouse_data()
{
    QTest::addColumn<QRect>("device");
    QTest::addColumn<QRect>("viewport");
    QTest::addColumn<QPoint>("mouse");
    QTest::addColumn<QPointF>("diagram");

    QTest::newRow("wide, odd margin truncated") << QRect(0, 0, 1101, 550) << QRect(275, 0, 550, 550) << QPoint(550, 275)
                                               << QPointF(0.0, 100.0);
    // (801 - 400) / 2 = 200.5 truncates to 200. The viewport's top-left corner maps to the
    // diagram's origin corner (-1100, -1000).
    QTest::newRow("tall") << QRect(0, 0, 400, 801) << QRect(0, 200, 400, 400) << QPoint(0, 200)
                          << QPointF(-1100.0, -1000.0);
    QTest::newRow("square") << QRect(0, 0, 2200, 2200) << QRect(0, 0, 2200, 2200) << QPoint(1100, 1000)
                            << QPointF(0.0, 0.0);
}

void TestPiperGeometry::viewportAndMouse()
{
    QFETCH(QRect, viewport);
    QFETCH(QPointF, diagram);
    QFETCH(QRect, device);
    QFETCH(QPoint, mouse);
    QCOMPARE(PiperGeometry::viewport(device), viewport);
    QCOMPARE(PiperGeometry::toDiagram(device, mouse), diagram);
    // The scale is compared as float, so the expected value is cast the same way to avoid a
    // mismatch from double precision.
    QCOMPARE(PiperGeometry::scale(device), static_cast<float>(2200.0 / std::min(device.width(), device.height())));
}

// The short side becomes 2000 and the long side keeps the widget's aspect ratio. For example, 900
// × 600 gives 900 * 2000 / 600 = 3000, and for 601 × 900, 900 * 2000 / 601 = 2995.008 truncates to
// 2995. An empty widget falls back to a 2000 × 2000 square.
void TestPiperGeometry::imageSize_data()
{
    QTest::addColumn<QSize>("widget");
    QTest::addColumn<QSize>("image");
    QTest::newRow("wide") << QSize(900, 600) << QSize(3000, 2000);
    QTest::newRow("tall") << QSize(601, 900) << QSize(2000, 2995);
    QTest::newRow("square") << QSize(500, 500) << QSize(2000, 2000);
    QTest::newRow("empty widget") << QSize(0, 0) << QSize(2000, 2000);
}

void TestPiperGeometry::imageSize()
{
    QFETCH(QSize, image);
    QFETCH(QSize, widget);
    QCOMPARE(PiperGeometry::imageSize(widget), image);
}

// The major grid sits at i = 1, 3, 5 and 7 with eight segments each, so it spans the first 32
// recorded lines. Expected end points are whole numbers because the drawing truncates coordinates.
void TestPiperGeometry::gridSegments()
{
    // Only the major grid: its first eight segments are those of i = 1 (the 20 % lines).
    PiperOptions options = geometryOptions();
    options.m_MajorGridVisible = true;
    options.m_MajorGridColor = QColor(1, 2, 3);
    RecordingPaintDevice device;
    {
        QPainter painter(&device);
        PiperDrawing::drawFrame(painter, options);
    }
    const QVector<Shape> lines = device.ofKind(Shape::Line);
    // At least 32 lines are needed: four major positions times eight segments, followed by the
    // frame and figures.
    QVERIFY(lines.size() >= 32);
    const QVector<QLineF> expected = {
        QLineF(-100, -691, 400, 173), QLineF(-100, 691, 400, -173),
        QLineF(150, 779, 950, 779), QLineF(250, 952, 650, 259), QLineF(250, 952, 150, 779),
        QLineF(-950, 779, -150, 779), QLineF(-850, 952, -450, 259), QLineF(-850, 952, -950, 779),
    };
    for (int n = 0; n < 8; ++n) {
        QCOMPARE(QLineF(lines[n].points[0], lines[n].points[1]), expected[n]);
        QCOMPARE(lines[n].pen.color(), QColor(1, 2, 3));
        // A cosmetic pen keeps the grid one device pixel wide whatever scale the painter applies.
        QVERIFY(lines[n].pen.isCosmetic());
    }
    // i = 7, the 80 % lines, close the major grid.
    QCOMPARE(QLineF(lines[24].points[0], lines[24].points[1]), QLineF(-400, -172, 100, 692));
    // Index 32 is the first line after the major grid. Its different colour shows that the grid
    // ends there.
    QVERIFY(lines[32].pen.color() != QColor(1, 2, 3));
}

// Style numbers map to pen styles. Values with no dash pattern (0 and 6) fall back to a solid
// line. Qt measures dash patterns in pen widths, so { 3, 2 } is a dash of three widths followed by
// a gap of two.
void TestPiperGeometry::gridStyle_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("penStyle");
    QTest::addColumn<QVector<qreal>>("pattern");

    QTest::newRow("solid (1)") << 1 << int(Qt::SolidLine) << QVector<qreal>();
    QTest::newRow("none (0) draws solid") << 0 << int(Qt::SolidLine) << QVector<qreal>();
    QTest::newRow("custom (6) draws solid") << 6 << int(Qt::SolidLine) << QVector<qreal>();
    QTest::newRow("dash") << 2 << int(Qt::CustomDashLine) << QVector<qreal>{ 3.0, 2.0 };
    QTest::newRow("dot") << 3 << int(Qt::CustomDashLine) << QVector<qreal>{ 1.0, 1.0 };
    QTest::newRow("dash-dot-dot") << 5 << int(Qt::CustomDashLine) << QVector<qreal>{ 3.0, 2.0, 1.0, 2.0, 1.0, 2.0 };
}

// Only the minor grid is enabled, so the first 40 lines are its five positions times eight
// segments. Every one of them must carry the mapped style.
void TestPiperGeometry::gridStyle()
{
    QFETCH(int, penStyle);
    QFETCH(QVector<qreal>, pattern);
    QFETCH(int, style);
    PiperOptions options = geometryOptions();
    options.m_MinorGridVisible = true;
    options.m_MinorGridStyle = style;
    RecordingPaintDevice device;
    {
        QPainter painter(&device);
        PiperDrawing::drawFrame(painter, options);
    }
    // The minor grid: i = 0, 2, 4, 6, 8, eight segments each, before the figures.
    const QVector<Shape> lines = device.ofKind(Shape::Line);
    QCOMPARE(QLineF(lines[0].points[0], lines[0].points[1]), QLineF(-50, -778, 450, 86));
    for (int n = 0; n < 40; ++n) {
        QCOMPARE(int(lines[n].pen.style()), penStyle);
        if (lines[n].pen.style() == Qt::CustomDashLine)
            QCOMPARE(lines[n].pen.dashPattern(), pattern);
    }
}

// On an 1100-pixel device the frame width of 4 is scaled to a pen width of 8. The arrow head keeps
// a pen width of 4.
void TestPiperGeometry::frameTitleAndFigures()
{
    PiperOptions options = geometryOptions();
    options.m_FrameColor = QColor(10, 20, 30);
    options.m_TextColor = QColor(40, 50, 60);
    options.m_FrameLineWidth = 4;
    RecordingPaintDevice device(1100, 1100);  // scale 2
    {
        QPainter painter(&device);
        PiperDrawing::drawFrame(painter, options, { QStringLiteral("Well ID = 12"), QStringLiteral("second") });
    }
    const QVector<Shape> polygons = device.ofKind(Shape::Polygon);
    QVERIFY(polygons.size() >= 3);
    // Frame corners: the cation triangle spans x from -1050 to -50, the anion triangle spans 50 to
    // 1050, and the diamond reaches ±500 across and ±866 up and down, all truncated to whole
    // units.
    QCOMPARE(polygons[0].points, (QVector<QPointF>{ QPointF(-1050, 952), QPointF(-50, 952), QPointF(-550, 86) }));
    QCOMPARE(polygons[1].points, (QVector<QPointF>{ QPointF(50, 952), QPointF(1050, 952), QPointF(550, 86) }));
    QCOMPARE(polygons[2].points,
        (QVector<QPointF>{ QPointF(0, 866), QPointF(500, 0), QPointF(0, -866), QPointF(-500, 0) }));
    QCOMPARE(polygons[0].pen.color(), QColor(10, 20, 30));
    QCOMPARE(polygons[0].pen.width(), 8);
    QCOMPARE(polygons[0].brush.style(), Qt::NoBrush);

    const Shape* title = device.textShape(QStringLiteral("Well ID = 12"));
    QVERIFY(title);
    QCOMPARE(title->points[0], QPointF(-1050, -920));
    QVERIFY(title->font.bold());
    QCOMPARE(title->font.pixelSize(), 45);
    QCOMPARE(device.textShape(QStringLiteral("second"))->points[0], QPointF(-1050, -870));
    QCOMPARE(device.texts().indexOf(QStringLiteral("Well ID = 12")), 0);

    // A turned tick label lands where its translation put it; captions and arrows follow.
    const Shape* cationBase = device.textShape(QStringLiteral("20"));
    QCOMPARE(cationBase->points[0], QPointF(-250, 980));
    QCOMPARE(cationBase->pen.color(), QColor(40, 50, 60));
    QCOMPARE(device.textShape(QStringLiteral("SO4 + Cl"))->points[0], QPointF(-340, -393));
    QCOMPARE(device.textShape(QStringLiteral("SO4 + Cl"))->font.pixelSize(), 35);
    QVERIFY(device.textShape(QStringLiteral("ANIONS"))->font.bold());
    QCOMPARE(device.textShape(QStringLiteral("ANIONS"))->points[0], QPointF(500, 1100));
    // The test expects eight labels with the text "80" in the frame's tick labels.
    QCOMPARE(device.texts().count(QStringLiteral("80")), 8);
    // The arrow head is the last polygon drawn, filled with the text colour.
    const Shape& arrowHead = polygons.last();
    QCOMPARE(arrowHead.points[0], QPointF(240, -502));
    QCOMPARE(arrowHead.brush.color(), QColor(40, 50, 60));
    QCOMPARE(arrowHead.pen.width(), 4);
}

// Worked value: the point (100.7, 200.2) truncates to (100, 200), and half of size 42 is 21. The
// plus line therefore runs from 79 to 121, and circles and squares use the box (79, 179, 42, 42).
// The count is per call over three points: two lines each for the plus, four for the cross, and
// one shape for the other kinds. Kinds outside 0 to 7 draw nothing.
void TestPiperGeometry::symbols_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("shapeKind");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QVector<QPointF>>("firstPoints");
    QTest::addColumn<QRectF>("firstRect");

    // Size 42 (size class 4) at (100.7, 200.2): half 21, coordinates truncated.
    QTest::newRow("0 plus") << 0 << int(Shape::Line) << 6 << false
                            << QVector<QPointF>{ QPointF(79, 200), QPointF(121, 200) } << QRectF();
    QTest::newRow("1 diagonal cross") << 1 << int(Shape::Line) << 12 << false
                                      << QVector<QPointF>{ QPointF(83, 183), QPointF(100, 200) } << QRectF();
    QTest::newRow("2 filled circle") << 2 << int(Shape::Ellipse) << 3 << true << QVector<QPointF>()
                                     << QRectF(79, 179, 42, 42);
    QTest::newRow("3 circle") << 3 << int(Shape::Ellipse) << 3 << false << QVector<QPointF>() << QRectF(79, 179, 42, 42);
    QTest::newRow("4 filled square") << 4 << int(Shape::Rect) << 3 << true << QVector<QPointF>()
                                     << QRectF(79, 179, 42, 42);
    QTest::newRow("5 square") << 5 << int(Shape::Rect) << 3 << false << QVector<QPointF>() << QRectF(79, 179, 42, 42);
    QTest::newRow("6 filled triangle") << 6 << int(Shape::Polygon) << 3 << true
                                       << QVector<QPointF>{ QPointF(100, 175), QPointF(79, 212), QPointF(121, 212) }
                                       << QRectF();
    QTest::newRow("7 triangle") << 7 << int(Shape::Polygon) << 3 << false
                                << QVector<QPointF>{ QPointF(100, 175), QPointF(79, 212), QPointF(121, 212) } << QRectF();
    QTest::newRow("8 unknown") << 8 << int(Shape::Line) << 0 << false << QVector<QPointF>() << QRectF();
    QTest::newRow("-1 unknown") << -1 << int(Shape::Line) << 0 << false << QVector<QPointF>() << QRectF();
}

void TestPiperGeometry::symbols()
{
    QFETCH(int, shapeKind);
    QFETCH(bool, filled);
    QFETCH(QVector<QPointF>, firstPoints);
    QFETCH(QRectF, firstRect);
    QFETCH(int, kind);
    QFETCH(int, count);
    // Three distinct points let the final check confirm that a symbol is drawn at each of them.
    PiperGeometry::Points points;
    points.at[0] = QPointF(100.7, 200.2);
    points.at[1] = QPointF(300.0, 400.0);
    points.at[2] = QPointF(-10.0, -20.0);
    RecordingPaintDevice device;
    {
        QPainter painter(&device);
        PiperDrawing::ViewScope view(painter);
        // The outline is red and 3 wide, and the fill is green. Only filled kinds are expected to
        // use the green brush.
        PiperDrawing::drawSymbol(painter, points, Qt::green, Qt::red, 42, 3, kind);
    }
    QCOMPARE(device.shapes.size(), count);
    if (count == 0)
        return;
    const Shape& first = device.shapes[0];
    QCOMPARE(int(first.kind), shapeKind);
    QCOMPARE(first.pen.color(), QColor(Qt::red));
    QCOMPARE(first.pen.width(), 3);
    // A square cap and a bevel join are expected on every symbol kind, including the line-based
    // plus and cross.
    QCOMPARE(first.pen.capStyle(), Qt::SquareCap);
    QCOMPARE(first.pen.joinStyle(), Qt::BevelJoin);
    if (filled)
        QCOMPARE(first.brush.color(), QColor(Qt::green));
    else
        QCOMPARE(first.brush.style(), Qt::NoBrush);
    if (!firstPoints.isEmpty())
        QCOMPARE(first.points, firstPoints);
    else
        QCOMPARE(first.rect, firstRect);
    // One shape set per point: cation, anion, diamond.
    QCOMPARE(device.shapes.size() % 3, 0);
}

// Visible columns pack to the left, and the first always sits at 830. The third sits 200 units
// (thirdAfterSecond - second) right of the second column's actual x. For "second and third" that
// is 830 + 200 = 1030. When the second column is hidden, the third takes the second column's slot
// at 975.
void TestPiperGeometry::legendColumns_data()
{
    QTest::addColumn<bool>("id");
    QTest::addColumn<bool>("date");
    QTest::addColumn<bool>("comments");
    QTest::addColumn<QList<int>>("xs");

    QTest::newRow("all three") << true << true << true << QList<int>{ 830, 975, 1175 };
    QTest::newRow("first and second") << true << true << false << QList<int>{ 830, 975 };
    QTest::newRow("first and third") << true << false << true << QList<int>{ 830, 975 };
    QTest::newRow("second and third") << false << true << true << QList<int>{ 830, 1030 };
    QTest::newRow("second alone") << false << true << false << QList<int>{ 830 };
    QTest::newRow("third alone") << false << false << true << QList<int>{ 830 };
}

void TestPiperGeometry::legendColumns()
{
    QFETCH(bool, id);
    QFETCH(bool, date);
    QFETCH(bool, comments);
    QFETCH(QList<int>, xs);
    PiperOptions options = geometryOptions();
    options.m_ShowSampleID = id;
    options.m_ShowSampleDate = date;
    options.m_ShowComments = comments;
    PiperDrawing::LegendLayout layout = siteLayout();
    layout.second = 975;
    layout.thirdAfterSecond = 1175;
    RecordingPaintDevice device;
    {
        QPainter painter(&device);
        PiperDrawing::drawLegend(painter, options, legendRows(2), layout);
    }
    // Row 1 at -927, header at -960; texts at their column's x.
    QList<int> rowXs;
    QList<int> headerXs;
    for (const Shape& text : device.ofKind(Shape::Text)) {
        // Matching on y = -927 + 11 picks only the first row's texts. The second row sits one row
        // height lower, and the header at -960 is collected separately.
        if (text.points[0].y() == -927 + 11)
            rowXs << int(text.points[0].x());
        if (text.points[0].y() == -960)
            headerXs << int(text.points[0].x());
    }
    QCOMPARE(rowXs, xs);
    QCOMPARE(headerXs, xs);
}

// With only the ID column shown, each row draws one text. Thirty rows are drawn out of 31 and the
// header text is recorded last. Symbols are 20 × 20 at x = 800, with their top 13 units above the
// row's y.
void TestPiperGeometry::legendOverflow()
{
    PiperOptions options = geometryOptions();
    options.m_ShowSampleID = true;
    options.m_ShowSampleDate = false;
    RecordingPaintDevice device;
    {
        QPainter painter(&device);
        PiperDrawing::drawLegend(painter, options, legendRows(31), siteLayout());
    }
    const int h = legendRowHeight();
    QStringList ids;
    for (int n = 0; n < 30; ++n)
        ids << QStringLiteral("W%1").arg(n);
    ids << QStringLiteral("Site ID");
    QCOMPARE(device.texts(), ids);
    QCOMPARE(device.textShape(QStringLiteral("W29"))->points[0], QPointF(830, -927 + 29 * h + 11));
    QCOMPARE(device.textShape(QStringLiteral("Site ID"))->font.pixelSize(), 30);
    // Thirty filled circles, then the three black dots.
    const QVector<Shape> ellipses = device.ofKind(Shape::Ellipse);
    QCOMPARE(ellipses.size(), 33);
    QCOMPARE(ellipses[29].rect, QRectF(800, -927 + 29 * h - 13, 20, 20));
    for (int n = 0; n < 3; ++n) {
        // Worked value: the dots sit at 30 * h - 940 = -927 + 30 * h - 13, which is where a 31st
        // row's symbol would start. They are 10 × 10 and spaced 20 apart at x = 800, 820 and 840.
        QCOMPARE(ellipses[30 + n].rect, QRectF(800 + 20 * n, 30 * h - 940, 10, 10));
        QCOMPARE(ellipses[30 + n].brush.color(), QColor(Qt::black));
    }

    // Exactly thirty rows: no dots.
    RecordingPaintDevice thirty;
    {
        QPainter painter(&thirty);
        PiperDrawing::drawLegend(painter, options, legendRows(30), siteLayout());
    }
    // Thirty rows fit exactly, so only the thirty row symbols are drawn.
    QCOMPARE(thirty.ofKind(Shape::Ellipse).size(), 30);
}

// The highlight colour replaces the row's red outline only when the kind is filled, the row is
// highlighted and the outline width is above zero. Width 0 and an outline-only kind keep the row
// colour.
void TestPiperGeometry::legendHighlightOutline_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("highlighted");
    QTest::addColumn<QColor>("outline");

    QTest::newRow("filled, highlighted, width 1") << 2 << 1 << true << QColor(Qt::magenta);
    QTest::newRow("filled, highlighted, width 0") << 2 << 0 << true << QColor(Qt::red);
    QTest::newRow("filled, not highlighted") << 4 << 3 << false << QColor(Qt::red);
    QTest::newRow("outline kind, highlighted") << 3 << 3 << true << QColor(Qt::red);
}

void TestPiperGeometry::legendHighlightOutline()
{
    QFETCH(int, width);
    QFETCH(bool, highlighted);
    QFETCH(int, kind);
    QFETCH(QColor, outline);
    PiperOptions options = geometryOptions();
    options.m_HighlightOutlineColor = Qt::magenta;
    options.m_HighlightOutlineWidth = width;
    RecordingPaintDevice device;
    {
        QPainter painter(&device);
        PiperDrawing::drawLegend(painter, options, legendRows(1, highlighted, kind),
            siteLayout());
    }
    // The row's symbol is the first shape the legend records, ahead of its texts.
    const Shape& symbol = device.shapes.first();
    QCOMPARE(symbol.pen.color(), outline);
    QVERIFY(symbol.pen.isCosmetic());
}

// All three calls share one device. The first has every column off, the second shows only
// highlighted rows when none is highlighted, and the third passes no rows. None of them may record
// anything, not even the header.
void TestPiperGeometry::legendNothingToShow()
{
    PiperOptions options = geometryOptions();
    options.m_ShowSampleID = false;
    options.m_ShowSampleDate = false;
    options.m_ShowComments = false;
    RecordingPaintDevice device;
    {
        QPainter painter(&device);
        PiperDrawing::drawLegend(painter, options, legendRows(3), siteLayout());
        options.m_ShowSampleID = true;
        options.m_ShowHighlightedOnly = true;
        // None highlighted: no row, so no header either.
        PiperDrawing::drawLegend(painter, options, legendRows(3), siteLayout());
        PiperDrawing::drawLegend(painter, options, {}, siteLayout());
    }
    QVERIFY(device.shapes.isEmpty());
}

void TestPiperGeometry::boxTexts()
{
    // The negative Cl is converted as it stands and not treated as missing: -2.5 gives -0.0705
    // meq.
    Ions mg = geometryIons(40.08, 24.31, 22.99, 39.1, -1, 96.0, -2.5);
    mg.hco3 = 122.02;
    mg.co3 = -1;
    // With alkalinity missing, the line spells out the carbonate fallback. The missing CO3 appears
    // as 0 beside HCO3 122 and its 2 meq.
    QCOMPARE(PiperDrawing::alkalinityLine(mg), QStringLiteral("Alkalinity = 0 + 122 (0 + 2)"));
    mg.alkalinity = 100.09;
    // Once alkalinity is reported, the line shows only that value and its meq.
    QCOMPARE(PiperDrawing::alkalinityLine(mg), QStringLiteral("Alkalinity = 100 (2)"));
    // The second argument sets significant digits: at 3, 40.08 prints as 40.1 and the meq values
    // are rounded the same way. Anions are listed before cations.
    QCOMPARE(PiperDrawing::elementLines(mg, 3),
        (QStringList{ "S04 = 96 (2)", "Cl = -2.5 (-0.0705)", "Ca = 40.1 (2)", "Mg = 24.3 (2)", "Na = 23 (1)",
            "K = 39.1 (1)" }));
    QCOMPARE(PiperDrawing::elementLines(mg, 6).at(2), QStringLiteral("Ca = 40.08 (2)"));
}

// QTEST_MAIN creates the application object that the font metrics and QPainter calls in these
// tests need.
QTEST_MAIN(TestPiperGeometry)
#include "tst_pipergeometry.moc"
