// Saved views: the polygon layout and its editing rules, the extent and
// zoom scale, both stream versions, and the outline with its vertex
// markers dragged by the map tools on the X display.

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/VView.h"
#include "canvas/XCanvas3D.h"
#include "canvas/XInteractorStyleRubberBandZoom.h"
#include "charts/ZViewData.h"
#include "framework/XObjectItem.h"
#include "framework/XObjectList.h"
#include "layers/LayerFamilies.h"
#include "support/VisualCanvasFixture.h"

#include <QDataStream>
#include <QVTKOpenGLNativeWidget.h>
#include <QTest>

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkCommand.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkMapper.h>
#include <vtkOpenGLRenderer.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkPropCollection.h>
#include <vtkRenderWindowInteractor.h>

#include <cmath>
#include <memory>

using Points = QList<QPointF>;
// Registers the list type with Qt's meta-type system so the data tables below can use it as a
// column type and QFETCH can read it back.
Q_DECLARE_METATYPE(Points)

namespace {
// Flattens every part of the view's polygon into one list, in stored order, so a whole layout can
// be compared against a literal.
Points points(const ZViewData& view)
{
    Points list;
    for (const ZPoint2D& p : view.m_Polygon.m_Points)
        list.append(QPointF(p.x, p.y));
    return list;
}

// Two lists match only if they are the same length and each coordinate is within 1e-6. A point
// added or lost therefore fails even when the common prefix agrees.
bool near(const Points& a, const Points& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (std::abs(a[i].x() - b[i].x()) > 1e-6 || std::abs(a[i].y() - b[i].y()) > 1e-6)
            return false;
    }
    return true;
}

// Renders a list as "(x, y)" pairs separated by spaces, for the failure message of COMPARE_POINTS.
QString text(const Points& list)
{
    QStringList parts;
    for (const QPointF& p : list)
        parts << QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
    return parts.join(QLatin1Char(' '));
}

// Tolerant comparison that, on failure, prints both lists so a maintainer sees which vertex
// drifted.
#define COMPARE_POINTS(actual, expected) \
    QVERIFY2(near(actual, expected), qPrintable(text(actual) + QStringLiteral("  expected  ") + text(expected)))

// The square 0..200 x 0..100: corners 0, 2, 4, 6 and their midpoints.
const Points Square = { { 0, 100 }, { 0, 50 }, { 0, 0 }, { 100, 0 }, { 200, 0 }, { 200, 50 }, { 200, 100 },
    { 100, 100 } };

// The extent is given by its top-left corner (0, 100), width 200 and height 100, so y grows
// upwards and the bottom edge is top minus height, 0. setPolygonFromRect turns it into the
// eight-point Square layout, starting at the top-left and going down the left side, with corners
// at even indices and edge midpoints between them.
void setSquare(ZViewData& view)
{
    view.m_Extent = QRectF(0.0, 100.0, 200.0, 100.0);
    view.setPolygonFromRect();
}

// A second part after the square: a triangle with its midpoints.
void addTriangle(ZViewData& view)
{
    // The new part's start is recorded before appending, so it equals the current point count: 8
    // after setSquare, 14 after a first triangle. The triangle's last point (1000, 50) is what
    // later checks expect at the very end of the list.
    view.m_Polygon.m_PartStarts.append(view.m_Polygon.m_Points.size());
    view.m_Polygon.m_Points << ZPoint2D(1000, 0) << ZPoint2D(1050, 0) << ZPoint2D(1100, 0) << ZPoint2D(1050, 50)
                            << ZPoint2D(1000, 100) << ZPoint2D(1000, 50);
}
} // namespace

// Each test opens a fresh canvas through the fixture and closes it afterwards, so views and camera
// state never leak between tests.
class TestSavedViews : public QObject, public VisualCanvasFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void newViewIsTheShrunkVisibleArea();
    void appendCurrentView();
    void moveVertex_data();
    void moveVertex();
    void commitVertexMove_data();
    void commitVertexMove();
    void removeVertex_data();
    void removeVertex();
    void partsAndPoints();
    void setPolygonInsertsMidpoints();
    void updateExtent_data();
    void updateExtent();
    void streamLayout();
    void oldStreamInDegrees_data();
    void oldStreamInDegrees();
    void outlineAndMarkers_data();
    void outlineAndMarkers();
    void dragMidpointOnTheMap();
};

// Layer families must be registered once before any canvas or visual is created.
void TestSavedViews::initTestCase()
{
    registerLayerFamilies();
}

void TestSavedViews::init()
{
    openCanvas();
    // Both per-scale factors are 2, so a saved view's zoom scale comes out as 1.1 times half its
    // larger side. The camera's half height of 1000 gives 1000/300 map units per pixel.
    m_App->m_ViewHeightPerScale = 2.0;
    m_App->m_ViewWidthPerScale = 2.0;
    m_Canvas->jumpTo(0.0, 0.0, 1000.0);
}

void TestSavedViews::cleanup()
{
    closeCanvas();
}

// A default-constructed view takes the canvas's current visible area, here centred at (5000,
// -3000).
void TestSavedViews::newViewIsTheShrunkVisibleArea()
{
    // Worked numbers: 599 pixels × 1000/300 ≈ 1996.67 map units, divided by 1.1 ≈ 1815.15, so half
    // ≈ 907.58. The centre sits half a pixel below and left of the camera target.
    m_Canvas->jumpTo(5000.0, -3000.0, 1000.0);
    ZViewData view;
    QCOMPARE(view.m_ObjectType, QStringLiteral("View"));
    QCOMPARE(view.m_Name, QStringLiteral("View"));
    QCOMPARE(view.m_Kind, QStringLiteral("View"));
    QVERIFY(view.m_SubKind.isEmpty());
    QCOMPARE(view.m_ZoomScale, 1000.0);
    QCOMPARE(view.m_ShowVertices, 1);
    QCOMPARE(view.m_PolygonColor, QColor(255, 255, 255, 255));

    // The window spans 600 pixels of 1000/300 map units, about the centre.
    const double half = 599.0 * 1000.0 / 300.0 / 1.1 / 2.0;
    const QPointF c(5000.0 - 0.5 * 1000.0 / 300.0, -3000.0 - 0.5 * 1000.0 / 300.0);
    // The top is the centre plus half because y grows upwards; the bottom is top minus height.
    QVERIFY(std::abs(view.m_Extent.width() - 2 * half) < 1e-6);
    QVERIFY(std::abs(view.m_Extent.left() - (c.x() - half)) < 1e-6);
    QVERIFY(std::abs(view.m_Extent.top() - (c.y() + half)) < 1e-6);
    QCOMPARE(view.m_Polygon.m_PartStarts, QList<int>({ 0 }));
    const double l = c.x() - half, r = c.x() + half, t = c.y() + half, b = c.y() - half;
    COMPARE_POINTS(points(view), Points({ { l, t }, { l, c.y() }, { l, b }, { c.x(), b }, { r, b }, { r, c.y() },
                                         { r, t }, { c.x(), t } }));
}

// The first part is the visible area at (0, 0) with half height 1000; the appended part is the
// smaller area at (10000, 0) with half height 500.
void TestSavedViews::appendCurrentView()
{
    ZViewData view;
    const Points first = points(view);
    m_Canvas->jumpTo(10000.0, 0.0, 500.0);
    view.appendCurrentView();
    QCOMPARE(view.m_Polygon.m_PartStarts, QList<int>({ 0, 8 }));
    QCOMPARE(view.m_Polygon.m_Points.size(), 16);
    COMPARE_POINTS(points(view).mid(0, 8), first);
    const Points second = points(view).mid(8);
    // Point 0 is the second part's top-left and point 4 its bottom-right, so their mean x is the
    // part's centre. The tolerance of 2 absorbs the half-pixel offset.
    QVERIFY(std::abs((second[4].x() + second[0].x()) / 2.0 - 10000.0) < 2.0);
    // The extent covers both parts.
    QCOMPARE(view.m_Extent.left(), first[0].x());
    QCOMPARE(view.m_Extent.left() + view.m_Extent.width(), second[4].x());
}

// Moving a corner recomputes the midpoints on either side as averages of their neighbours. For
// example, corner 2 moved to (-20, -20) gives midpoint 1 = ((0 − 20)/2, (100 − 20)/2) = (-10, 40)
// and midpoint 3 = ((−20 + 200)/2, −10) = (90, -10).
void TestSavedViews::moveVertex_data()
{
    QTest::addColumn<int>("vertex");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<Points>("expected");
    Points p = Square;
    p[2] = { -20, -20 };
    p[1] = { -10, 40 };
    p[3] = { 90, -10 };
    QTest::newRow("corner takes both midpoints") << 2 << QPointF(-20, -20) << p;
    p = Square;
    // Index 0's previous midpoint is 7, the closing edge that wraps round to 0. Here (200, 100)
    // and (20, 120) average to (110, 110).
    p[0] = { 20, 120 };
    p[1] = { 10, 60 };
    p[7] = { 110, 110 };
    QTest::newRow("first corner mends the closing midpoint") << 0 << QPointF(20, 120) << p;
    p = Square;
    p[6] = { 220, 120 };
    p[5] = { 210, 60 };
    p[7] = { 110, 110 };
    QTest::newRow("last corner mends the closing midpoint") << 6 << QPointF(220, 120) << p;
    p = Square;
    p[3] = { 100, -30 };
    QTest::newRow("midpoint moves alone") << 3 << QPointF(100, -30) << p;
    // Index 8 is one past the square's last vertex, so nothing moves.
    QTest::newRow("no such vertex") << 8 << QPointF(5, 5) << Square;
}

// After the move the extent's bottom must equal the lowest expected y, e.g. -30 when midpoint 3 is
// pulled down, showing moveVertex refreshes the extent.
void TestSavedViews::moveVertex()
{
    QFETCH(int, vertex);
    QFETCH(QPointF, to);
    QFETCH(Points, expected);
    ZViewData view;
    setSquare(view);
    const double position[3] = { to.x(), to.y(), 0.0 };
    view.moveVertex(vertex, position);
    COMPARE_POINTS(points(view), expected);
    // The extent follows the vertices.
    double ymin = 1e300;
    for (const QPointF& q : expected)
        ymin = std::min(ymin, q.y());
    QCOMPARE(view.m_Extent.top() - view.m_Extent.height(), ymin);
}

// Committing a moved midpoint makes it a corner and inserts two new midpoints around it, so the
// part grows from 8 to 10 and the next part's start moves from 8 to 10. For example, (0, 0)–(100,
// −30) gives (50, -15) and (100, −30)–(200, 0) gives (150, -15).
void TestSavedViews::commitVertexMove_data()
{
    QTest::addColumn<int>("vertex");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<bool>("inserted");
    QTest::addColumn<Points>("expected");
    QTest::addColumn<QList<int>>("starts");

    Points p = Square;
    p[3] = { 100, -30 };
    p.insert(3, QPointF(50, -15));
    p.insert(5, QPointF(150, -15));
    QTest::newRow("midpoint becomes a corner") << 3 << QPointF(100, -30) << true << p << QList<int>({ 0, 10 });
    p = Square;
    p[7] = { 100, 130 };
    // For the closing midpoint, one new midpoint lands before it at 7 and the other after it at 9,
    // completing the wrap to (0, 100): (100, 130) and (0, 100) average to (50, 115).
    p.insert(7, QPointF(150, 115));
    p.insert(9, QPointF(50, 115));
    QTest::newRow("closing midpoint becomes a corner") << 7 << QPointF(100, 130) << true << p << QList<int>({ 0, 10 });
    p = Square;
    p[4] = { 220, -20 };
    p[3] = { 110, -10 };
    p[5] = { 210, 40 };
    // A corner is already a corner: commit reports false and the layout keeps the neighbour
    // midpoints that moveVertex set.
    QTest::newRow("corner: nothing inserted") << 4 << QPointF(220, -20) << false << p << QList<int>({ 0, 8 });
}

// The triangle part sits after the square, so both the count of expected + 6 and its unchanged
// last point (1000, 50) show that edits in one part leave the next part intact.
void TestSavedViews::commitVertexMove()
{
    QFETCH(int, vertex);
    QFETCH(QPointF, to);
    QFETCH(Points, expected);
    ZViewData view;
    setSquare(view);
    addTriangle(view);
    const double position[3] = { to.x(), to.y(), 0.0 };
    view.moveVertex(vertex, position);
    QTEST(view.commitVertexMove(vertex), "inserted");
    COMPARE_POINTS(points(view).mid(0, expected.size()), expected);
    QTEST(view.m_Polygon.m_PartStarts, "starts");
    QCOMPARE(view.m_Polygon.m_Points.size(), expected.size() + 6);
    QCOMPARE(view.m_Polygon.m_Points.last().y, 50.0);
}

// Removing a corner drops it and its two neighbouring midpoints, then inserts one midpoint between
// the remaining adjacent corners. Removing corner 0 joins (200, 100) and (0, 0) with (100, 50) at
// the closing position, leaving 6 points and moving the triangle's start to 6.
void TestSavedViews::removeVertex_data()
{
    QTest::addColumn<int>("vertex");
    QTest::addColumn<Points>("expected");
    QTest::addColumn<QList<int>>("starts");
    QTest::newRow("first corner") << 0 << Points({ { 0, 0 }, { 100, 0 }, { 200, 0 }, { 200, 50 }, { 200, 100 },
                                              { 100, 50 } })
                                  << QList<int>({ 0, 6 });
    QTest::newRow("middle corner") << 4 << Points({ { 0, 100 }, { 0, 50 }, { 0, 0 }, { 100, 50 }, { 200, 100 },
                                               { 100, 100 } })
                                   << QList<int>({ 0, 6 });
    QTest::newRow("last corner") << 6 << Points({ { 0, 100 }, { 0, 50 }, { 0, 0 }, { 100, 0 }, { 200, 0 },
                                             { 100, 50 } })
                                 << QList<int>({ 0, 6 });
    // Index 3 is a midpoint, which is not removable, so the square is unchanged.
    QTest::newRow("a midpoint is no corner") << 3 << Square << QList<int>({ 0, 8 });
    // Index 10 is the triangle's corner (1100, 0). With only three corners the part refuses to
    // lose one, and both parts stay as they were.
    QTest::newRow("a triangle keeps its corners") << 10 << Square << QList<int>({ 0, 8 });
}

void TestSavedViews::removeVertex()
{
    QFETCH(int, vertex);
    QFETCH(Points, expected);
    ZViewData view;
    setSquare(view);
    addTriangle(view);
    view.removeVertex(vertex);
    COMPARE_POINTS(points(view).mid(0, expected.size()), expected);
    QTEST(view.m_Polygon.m_PartStarts, "starts");
    QCOMPARE(view.m_Polygon.m_Points.size(), expected.size() + 6);
}

// Two triangles after the square give starts 0, 8 and 14, 20 points in all. An index beyond the
// last point, a negative index or a missing part all yield -1.
void TestSavedViews::partsAndPoints()
{
    ZViewData view;
    setSquare(view);
    addTriangle(view);
    addTriangle(view);
    QCOMPARE(view.m_Polygon.m_PartStarts, QList<int>({ 0, 8, 14 }));
    QCOMPARE(view.partOfVertex(0), 0);
    QCOMPARE(view.partOfVertex(7), 0);
    QCOMPARE(view.partOfVertex(8), 1);
    QCOMPARE(view.partOfVertex(19), 2);
    QCOMPARE(view.partOfVertex(20), -1);
    QCOMPARE(view.partOfVertex(-1), -1);
    QCOMPARE(view.partSize(0), 8);
    QCOMPARE(view.partSize(2), 6);
    QCOMPARE(view.partSize(3), -1);

    // Inserting at 8, the start of part 1, shifts only the later starts. The new point therefore
    // ends part 0 rather than beginning part 1.
    view.insertPoint(8, ZPoint2D(7, 7));
    QCOMPARE(view.m_Polygon.m_PartStarts, QList<int>({ 0, 9, 15 }));
    view.removePoint(8);
    QCOMPARE(view.m_Polygon.m_PartStarts, QList<int>({ 0, 8, 14 }));
    // An out-of-range index removes nothing.
    view.removePoint(99);
    QCOMPARE(view.m_Polygon.m_Points.size(), 20);

    // Removing a part deletes its points and moves the later starts down by its size: the first
    // triangle now starts at 0 and the second at 6.
    view.removePart(0);
    QCOMPARE(view.m_Polygon.m_PartStarts, QList<int>({ 0, 6 }));
    QCOMPARE(view.m_Polygon.m_Points.size(), 12);
    QCOMPARE(view.m_Polygon.m_Points.first().x, 1000.0);
    view.removePart(1);
    QCOMPARE(view.m_Polygon.m_PartStarts, QList<int>({ 0 }));
    QCOMPARE(view.m_Polygon.m_Points.size(), 6);
}

// Each input corner is followed by the midpoint of the edge to the next corner, the last wrapping
// to the first. Parts of 3 and 4 corners therefore become 6 and 8 points, with the second part
// starting at 6.
void TestSavedViews::setPolygonInsertsMidpoints()
{
    ZPolygon2D shape;
    shape.m_Points << ZPoint2D(0, 0) << ZPoint2D(10, 0) << ZPoint2D(0, 10) << ZPoint2D(100, 100)
                   << ZPoint2D(200, 100) << ZPoint2D(200, 200) << ZPoint2D(100, 200);
    shape.m_PartStarts << 0 << 3;
    ZViewData view;
    view.setPolygon(shape);
    QCOMPARE(view.m_Polygon.m_PartStarts, QList<int>({ 0, 6 }));
    COMPARE_POINTS(points(view), Points({ { 0, 0 }, { 5, 0 }, { 10, 0 }, { 5, 5 }, { 0, 10 }, { 0, 5 }, { 100, 100 },
                                         { 150, 100 }, { 200, 100 }, { 200, 150 }, { 200, 200 }, { 150, 200 },
                                         { 100, 200 }, { 100, 150 } }));
}

// The zoom scale is 1.1 × max(width / widthPerScale, height / heightPerScale). For 2 and 2 that is
// 1.1 × max(100, 50). For 4 and 0.5 it is 1.1 × max(50, 200).
void TestSavedViews::updateExtent_data()
{
    QTest::addColumn<double>("widthPerScale");
    QTest::addColumn<double>("heightPerScale");
    QTest::addColumn<double>("zoomScale");
    // The square is 200 wide and 100 high.
    QTest::newRow("width decides") << 2.0 << 2.0 << 1.1 * 100.0;
    QTest::newRow("height decides") << 4.0 << 0.5 << 1.1 * 200.0;
}

void TestSavedViews::updateExtent()
{
    QFETCH(double, widthPerScale);
    QFETCH(double, heightPerScale);
    m_App->m_ViewWidthPerScale = widthPerScale;
    m_App->m_ViewHeightPerScale = heightPerScale;
    ZViewData view;
    setSquare(view);
    // Dropping midpoint 3 to y = -50 stretches the extent to height 150 while the top stays at
    // 100. Restoring it shrinks the extent back, so updateExtent recomputes from the points each
    // time.
    view.m_Polygon.m_Points[3] = ZPoint2D(100, -50);
    view.updateExtent();
    QCOMPARE(view.m_Extent, QRectF(0.0, 100.0, 200.0, 150.0));
    view.m_Polygon.m_Points[3] = ZPoint2D(100, 0);
    view.updateExtent();
    QCOMPARE(view.m_Extent, QRectF(0.0, 100.0, 200.0, 100.0));
    QTEST(view.m_ZoomScale, "zoomScale");

    // Nothing for an empty polygon.
    view.m_Polygon = ZPolygon2D();
    view.m_ZoomScale = 7.0;
    view.updateExtent();
    QCOMPARE(view.m_ZoomScale, 7.0);
}

// Checks the written field order: type, name, kind, subkind and version "1.01", the base object
// fields, two spare strings, the extent, then the vertex count with x/y doubles, the part count,
// each start, the zoom scale, the vertex flag and the colour, with nothing after.
void TestSavedViews::streamLayout()
{
    ZViewData view;
    setSquare(view);
    addTriangle(view);
    view.m_Name = QStringLiteral("View #2");
    view.m_SpareText1 = QStringLiteral("a");
    view.m_ZoomScale = 321.5;
    view.m_ShowVertices = 0;
    view.m_PolygonColor = QColor(10, 20, 30, 40);
    view.updateExtent();
    // updateExtent also recomputes the zoom scale, so the value to be written is set again after
    // it.
    view.m_ZoomScale = 321.5;
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(ZObjectData::StreamVersion);
        view.write(out);
    }

    QDataStream in(bytes);
    in.setVersion(ZObjectData::StreamVersion);
    QString type, name, kind, subKind, version;
    in >> type >> name >> kind >> subKind >> version;
    QCOMPARE(QStringList({ type, name, kind, subKind, version }),
        QStringList({ "View", "View #2", "View", "", "1.01" }));
    ZObjectData base;
    base.read(in);
    QCOMPARE(base.m_GuidKey, view.m_GuidKey);
    QString spare1, spare2;
    QRectF extent;
    quint32 vertexCount = 0;
    in >> spare1 >> spare2 >> extent >> vertexCount;
    QCOMPARE(spare1, QStringLiteral("a"));
    // The triangle reaches x = 1100, so the extent covers 0..1100 across both parts. The vertex
    // count is 8 + 6 = 14.
    QCOMPARE(extent, QRectF(0.0, 100.0, 1100.0, 100.0));
    QCOMPARE(vertexCount, 14u);
    double x = 0, y = 0;
    for (quint32 i = 0; i < vertexCount; ++i)
        in >> x >> y;
    QCOMPARE(QPointF(x, y), QPointF(1000, 50));
    quint32 partCount = 0;
    qint32 start0 = -1, start1 = -1, flag = -1;
    double zoom = 0.0;
    QColor colour;
    in >> partCount >> start0 >> start1 >> zoom >> flag >> colour;
    QCOMPARE(partCount, 2u);
    QCOMPARE(start1, 8);
    QCOMPARE(zoom, 321.5);
    QCOMPARE(flag, 0);
    QCOMPARE(colour, QColor(10, 20, 30, 40));
    QVERIFY(in.atEnd());
    QCOMPARE(in.status(), QDataStream::Ok);

    // Read back after the first type string, as the tree hands it over.
    QDataStream again(bytes);
    again.setVersion(ZObjectData::StreamVersion);
    again >> type;
    // ZViewData::read starts at the name, because the caller has already consumed the type string.
    ZViewData copy;
    copy.read(again);
    QCOMPARE(copy.m_Name, QStringLiteral("View #2"));
    COMPARE_POINTS(points(copy), points(view));
    QCOMPARE(copy.m_Polygon.m_PartStarts, view.m_Polygon.m_PartStarts);
    // Extent and zoom scale follow the polygon read.
    QCOMPARE(copy.m_Extent, extent);
    // The stored 321.5 is not kept: reading recomputes it from the polygon as 1.1 × 1100 / 2 =
    // 605.
    QCOMPARE(copy.m_ZoomScale, 1.1 * 1100.0 / 2.0);
    QCOMPARE(copy.m_ShowVertices, 0);
    QCOMPARE(copy.m_PolygonColor, QColor(10, 20, 30, 40));
}

// A version "1.00" stream stops after the extent, which is in degrees. Its rectangle is given by
// the top-left (-117.5, 34.25), width 0.5 and height 0.25, so its bottom-right is (-117, 34). A
// latitude of 95 lies beyond the poles and cannot be converted.
void TestSavedViews::oldStreamInDegrees_data()
{
    QTest::addColumn<QRectF>("degrees");
    QTest::addColumn<bool>("converted");
    QTest::newRow("converted") << QRectF(-117.5, 34.25, 0.5, 0.25) << true;
    QTest::newRow("beyond the poles") << QRectF(-117.5, 95.0, 0.5, 0.25) << false;
}

void TestSavedViews::oldStreamInDegrees()
{
    QFETCH(QRectF, degrees);
    QFETCH(bool, converted);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(ZObjectData::StreamVersion);
        ZObjectData base;
        // The type string is left out, as when the tree hands the stream over. The base part is
        // written through an explicitly qualified call.
        out << QStringLiteral("View #1") << QStringLiteral("View") << QString() << QStringLiteral("1.00");
        base.ZObjectData::write(out);
        out << QString() << QString() << degrees;
    }
    QDataStream in(bytes);
    in.setVersion(ZObjectData::StreamVersion);
    ZViewData view;
    // A fresh view's polygon is the visible area. It is captured before reading so the
    // unconvertible case can show that read leaves it alone.
    const Points visible = points(view);
    view.read(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    QCOMPARE(view.m_Version, QStringLiteral("1.00"));
    QCOMPARE(view.m_PolygonColor, QColor(255, 255, 255));
    QCOMPARE(view.m_ShowVertices, 1);
    QCOMPARE(view.m_Polygon.m_PartStarts, QList<int>({ 0 }));
    QCOMPARE(view.m_Polygon.m_Points.size(), 8);
    if (!converted) {
        COMPARE_POINTS(points(view), visible);
        return;
    }
    double x1, y1, x2, y2;
    // geodeticToMercator takes latitude before longitude and returns 0 when it succeeds.
    QCOMPARE(XUtility::geodeticToMercator(34.25, -117.5, "WGE", &x1, &y1, "WGE"), 0);
    QCOMPARE(XUtility::geodeticToMercator(34.0, -117.0, "WGE", &x2, &y2, "WGE"), 0);
    const double xm = (x1 + x2) / 2.0, ym = (y1 + y2) / 2.0;
    COMPARE_POINTS(points(view), Points({ { x1, y1 }, { x1, ym }, { x1, y2 }, { xm, y2 }, { x2, y2 }, { x2, ym },
                                         { x2, y1 }, { xm, y1 } }));
    // The zoom scale again follows 1.1 × the larger Mercator side / 2, both per-scale factors
    // being 2.
    QVERIFY(std::abs(view.m_ZoomScale - 1.1 * std::max(y1 - y2, x2 - x1) / 2.0) < 1e-6);
}

void TestSavedViews::outlineAndMarkers_data()
{
    QTest::addColumn<int>("showVertices");
    QTest::newRow("vertices shown") << 1;
    QTest::newRow("outline only") << 0;
}

// An opacity of 50 becomes 0.5 on the actor's property. The outline is always the first actor; the
// vertex markers are a second one only when m_ShowVertices is non-zero.
void TestSavedViews::outlineAndMarkers()
{
    QFETCH(int, showVertices);
    ZViewData view;
    setSquare(view);
    view.m_ShowVertices = showVertices;
    view.m_Opacity = 50.0;
    view.m_PolygonColor = QColor(255, 0, 0);
    VView visual(&view);
    QCOMPARE(visual.className(), QStringLiteral("VView"));
    QVERIFY(visual.Rebuild(true, false));

    QCOMPARE(visual.m_MainProps->GetNumberOfItems(), showVertices ? 2 : 1);
    auto* outline = vtkActor::SafeDownCast(visual.m_MainProps->GetItemAsObject(0));
    QVERIFY(!outline->GetPickable());
    QCOMPARE(outline->GetProperty()->GetLineWidth(), 3.0f);
    QCOMPARE(outline->GetProperty()->GetRepresentation(), VTK_WIREFRAME);
    QCOMPARE(outline->GetProperty()->GetOpacity(), 0.5);
    double colour[3];
    outline->GetProperty()->GetColor(colour);
    QCOMPARE(colour[0], 1.0);
    QCOMPARE(colour[1], 0.0);
    auto* lines = vtkPolyData::SafeDownCast(outline->GetMapper()->GetInput());
    QCOMPARE(lines->GetNumberOfLines(), vtkIdType(1));
    // Nine connectivity ids for eight vertices: the ring repeats its first point.
    QCOMPARE(lines->GetLines()->GetNumberOfConnectivityIds(), vtkIdType(9)); // closed: back to the start
    double bounds[6];
    lines->GetBounds(bounds);
    QCOMPARE(bounds[4], VView::Height);
    if (!showVertices)
        return;

    auto* markers = vtkActor::SafeDownCast(visual.m_MainProps->GetItemAsObject(1));
    QVERIFY(markers->GetPickable());
    QVERIFY(markers->GetTexture());
    // The markers are registered in the canvas's pick table against this visual, and a picked
    // marker cell's id is reported as the vertex number.
    QCOMPARE(m_Canvas->m_PickHash.value(markers), static_cast<VObject*>(&visual));
    auto* squares = vtkPolyData::SafeDownCast(markers->GetMapper()->GetInput());
    QCOMPARE(squares->GetNumberOfCells(), vtkIdType(8));
    // Points are single precision.
    const double pixel = 1000.0 / 300.0;
    // Cell 2 is the corner (0, 0): at 1000/300 map units per pixel, 10 pixels each side gives 20
    // pixels ≈ 66.7 map units across. Cell 3 is the midpoint at x = 100, drawn 14 pixels across.
    squares->GetCell(2)->GetBounds(bounds);          // a corner: 10 pixels each side
    QVERIFY(std::abs(bounds[1] - bounds[0] - 20.0 * pixel) < 1e-3);
    QVERIFY(std::abs((bounds[0] + bounds[1]) / 2.0 - 0.0) < 1e-3);
    squares->GetCell(3)->GetBounds(bounds);          // a midpoint: 7
    QVERIFY(std::abs(bounds[1] - bounds[0] - 14.0 * pixel) < 1e-3);
    QVERIFY(std::abs((bounds[0] + bounds[1]) / 2.0 - 100.0) < 1e-3);
    QCOMPARE(visual.pickedFeatureId(markers, 5), QStringLiteral("5"));

    // Zoomed in far, markers keep 5 map units at least.
    m_Canvas->jumpTo(0.0, 0.0, 10.0);
    visual.Rebuild(false, false);
    markers = vtkActor::SafeDownCast(visual.m_MainProps->GetItemAsObject(1));
    vtkPolyData::SafeDownCast(markers->GetMapper()->GetInput())->GetCell(0)->GetBounds(bounds);
    QVERIFY(std::abs(bounds[1] - bounds[0] - 10.0) < 1e-3);
    // The visual lives on the stack, so its props are taken off the renderer before it goes out of
    // scope.
    visual.removeFromRenderer(m_Canvas->m_Renderer, false);
}

// Wires the tree item, data and visual to each other, so Redraw draws the view and the rubber-band
// style can find its vertices. The extent spans -600..600 by -300..300.
void TestSavedViews::dragMidpointOnTheMap()
{
    XObjectList tree;
    auto* item = new XObjectItem(&tree, QStringLiteral("View #0"));
    item->setCheckState(0, Qt::Checked);
    ZViewData view;
    view.m_Extent = QRectF(-600.0, 300.0, 1200.0, 600.0);
    view.setPolygonFromRect();
    VView visual(&view);
    visual.m_OwnerItem = item;
    item->m_Data = &view;
    item->m_Visual = &visual;
    item->Redraw(true);
    QVERIFY(view.m_Drawn);

    vtkRenderWindowInteractor* iren = m_Canvas->m_Interactor;
    iren->SetInteractorStyle(m_Canvas->m_RubberBandStyle);
    m_App->m_InteractionMode = 1;
    auto event = [&](unsigned long id, QPoint at) {
        iren->SetEventInformation(at.x(), at.y());
        iren->InvokeEvent(id);
    };
    // Vertex 3 is the midpoint of the lower edge, at (0, -300): display (300, 210).
    const QPoint from(300, 210), to(300, 150);
    event(vtkCommand::MouseMoveEvent, from);
    QCOMPARE(m_Canvas->m_RubberBandStyle->m_HoveredVertex, 3);
    event(vtkCommand::LeftButtonPressEvent, from);
    event(vtkCommand::MouseMoveEvent, QPoint(300, 180));
    // While the drag is under way the midpoint only moves; no points are inserted until release.
    QCOMPARE(view.m_Polygon.m_Points.size(), 8);
    event(vtkCommand::MouseMoveEvent, to);
    event(vtkCommand::LeftButtonReleaseEvent, to);

    // Releasing commits the move: two midpoints are inserted, 8 becomes 10, and the dragged point
    // shifts from index 3 to 4. Its y should be -300 − 60 × 1000/300 = -500, within one pixel, and
    // it now forms the extent's bottom.
    QCOMPARE(view.m_Polygon.m_Points.size(), 10);
    QCOMPARE(m_Canvas->m_RubberBandStyle->m_HoveredVertex, 4);
    const double y = -300.0 - 60.0 * 1000.0 / 300.0;
    QVERIFY(std::abs(view.m_Polygon.m_Points[4].y - y) < 1.0 * 1000.0 / 300.0);
    QVERIFY(std::abs(view.m_Extent.top() - view.m_Extent.height() - view.m_Polygon.m_Points[4].y) < 1e-9);
    // The markers follow: one per vertex.
    auto* markers = vtkActor::SafeDownCast(visual.m_MainProps->GetItemAsObject(1));
    QCOMPARE(vtkPolyData::SafeDownCast(markers->GetMapper()->GetInput())->GetNumberOfCells(), vtkIdType(10));
    // The map did not move.
    QCOMPARE(m_Canvas->m_Camera->GetParallelScale(), 1000.0);
    visual.removeFromRenderer(m_Canvas->m_Renderer, false);
    // The stack-held data and visual are unhooked from the item before they are destroyed.
    item->m_Visual = nullptr;
    item->m_Data = nullptr;
}

int main(int argc, char** argv)
{
    // QVTKOpenGLNativeWidget needs its default surface format set before the QApplication is
    // created, which is why a hand-written main replaces QTEST_MAIN here.
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QApplication app(argc, argv);
    TestSavedViews test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_savedviews.moc"
