// The drag of an on-map box with edge snapping: moves, corners and edges,
// with and without proportional resize, with and without a snap; and one
// drag step of a representation on a renderer.

#include "framework/XBorderSnap.h"

#include <QTest>

#include <vtkCoordinate.h>
#include <vtkNew.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <cmath>

using Box = XBorderSnap::Box;
// Registers Box so that it can serve as a column of the data-driven rows.
Q_DECLARE_METATYPE(Box)

namespace {
// One line of another box that the dragged edges may snap to.
struct Target {
    int edge = -1;
    double value = 0.0;
};

// Compares boxes corner by corner within 1e-9, because the expected corners come from sums and
// products of doubles.
bool near(const Box& a, const Box& b)
{
    return std::abs(a.x1 - b.x1) < 1e-9 && std::abs(a.y1 - b.y1) < 1e-9 && std::abs(a.x2 - b.x2) < 1e-9
        && std::abs(a.y2 - b.y2) < 1e-9;
}

// Formats a box for failure messages.
QString text(const Box& b)
{
    return QStringLiteral("(%1, %2) - (%3, %4)").arg(b.x1).arg(b.y1).arg(b.x2).arg(b.y2);
}

// Their int values are what XBorderSnap::drag and dragStep receive as the state.
enum State { Outside, Inside, LowerLeft, LowerRight, UpperRight, UpperLeft, BottomEdge, RightEdge, TopEdge, LeftEdge };
} // namespace

class TestBorderSnap : public QObject
{
    Q_OBJECT
private slots:
    void drag_data();
    void drag();
    void dragStep_data();
    void dragStep();
};

void TestBorderSnap::drag_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("proportional");
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    QTest::addColumn<int>("targetEdge");     // -1: nothing to snap to
    QTest::addColumn<double>("targetValue");
    QTest::addColumn<Box>("expected");
    // Every row drags the box (0.3, 0.3) - (0.5, 0.4); snaps reach 0.01.
    const int none = -1;
    // A move shifts all four sides: dx 0.05 and dy -0.02 give (0.35, 0.28) - (0.55, 0.38).
    QTest::newRow("move") << int(Inside) << true << 0.05 << -0.02 << none << 0.0 << Box { 0.35, 0.28, 0.55, 0.38 };
    // dx -0.195 brings the left side to 0.105, within 0.01 of 0.1, so it snaps to 0.1 and the
    // right side follows to keep the width of 0.2.
    QTest::newRow("move, left snaps, width kept")
        << int(Inside) << true << -0.195 << 0.0 << int(XBorderSnap::Left) << 0.1 << Box { 0.1, 0.3, 0.3, 0.4 };
    // The left side at 0.495 is offered first and misses; the right side at 0.695 then snaps to
    // 0.7.
    QTest::newRow("move, right snaps after the left")
        << int(Inside) << true << 0.195 << 0.0 << int(XBorderSnap::Right) << 0.7 << Box { 0.5, 0.3, 0.7, 0.4 };
    QTest::newRow("move, top snaps")
        << int(Inside) << true << 0.0 << 0.097 << int(XBorderSnap::Top) << 0.5 << Box { 0.3, 0.4, 0.5, 0.5 };
    // The left side reaches 0.205 and snaps to 0.2, a step of 0.1 instead of 0.095, and dy -0.05
    // is scaled by that same ratio of 0.1 / 0.095.
    QTest::newRow("lower-left, x snaps, y follows the motion")
        << int(LowerLeft) << false << -0.095 << -0.05 << int(XBorderSnap::Left) << 0.2
        << Box { 0.2, 0.3 - 0.05 * 0.1 / 0.095, 0.5, 0.4 };
    QTest::newRow("lower-left, y snaps, x follows the motion")
        << int(LowerLeft) << false << -0.1 << -0.045 << int(XBorderSnap::Bottom) << 0.25
        << Box { 0.3 - 0.1 * 0.05 / 0.045, 0.25, 0.5, 0.4 };
    // dx 0.1 widens 0.2 to 0.3, a factor of 1.5, and the height of 0.1 grows by that factor to
    // 0.15; the small dy of 0.01 adds nothing.
    QTest::newRow("upper-right, proportional") << int(UpperRight) << true << 0.1 << 0.01 << none << 0.0
                                               << Box { 0.3, 0.3, 0.6, 0.45 };
    // The companion side of the corner moves: for lower-right the bottom drops to 0.25, and for
    // upper-left the left side moves to 0.2.
    QTest::newRow("lower-right, proportional companion")
        << int(LowerRight) << true << 0.1 << 0.0 << none << 0.0 << Box { 0.3, 0.25, 0.6, 0.4 };
    QTest::newRow("upper-left, proportional companion")
        << int(UpperLeft) << true << 0.0 << 0.05 << none << 0.0 << Box { 0.2, 0.3, 0.5, 0.45 };
    // The other axis grows evenly about its middle: a height of 0.1 * 1.5 = 0.15 spans 0.275 to
    // 0.425.
    QTest::newRow("right edge, proportional about the middle")
        << int(RightEdge) << true << 0.1 << 0.0 << none << 0.0 << Box { 0.3, 0.275, 0.6, 0.425 };
    // The snap cuts the step to 0.095, a factor of 1.475, so the height grows by 0.0475, split
    // between both sides.
    QTest::newRow("right edge snaps, the height follows the snapped part")
        << int(RightEdge) << true << 0.1 << 0.0 << int(XBorderSnap::Right) << 0.595
        << Box { 0.3, 0.3 - 0.0475 / 2, 0.595, 0.4 + 0.0475 / 2 };
    // An edge follows only its own axis, so dx 0.02 is ignored.
    QTest::newRow("bottom edge") << int(BottomEdge) << false << 0.02 << -0.05 << none << 0.0
                                 << Box { 0.3, 0.25, 0.5, 0.4 };
    QTest::newRow("top edge, proportional")
        << int(TopEdge) << true << 0.0 << 0.05 << none << 0.0 << Box { 0.25, 0.3, 0.55, 0.45 };
    // A side already within 0.01 of a line snaps to it even when the drag has no motion along its
    // axis.
    QTest::newRow("left edge pulled by a snap without motion")
        << int(LeftEdge) << false << 0.0 << 0.02 << int(XBorderSnap::Left) << 0.295 << Box { 0.295, 0.3, 0.5, 0.4 };
    QTest::newRow("left edge, proportional, no motion, no snap")
        << int(LeftEdge) << true << 0.0 << 0.0 << none << 0.0 << Box { 0.3, 0.3, 0.5, 0.4 };
    // A drag that starts outside the box leaves it unchanged.
    QTest::newRow("outside") << int(Outside) << false << 0.1 << 0.1 << none << 0.0 << Box { 0.3, 0.3, 0.5, 0.4 };
    // drag does not reject an inverted box; dragStep refuses one, as its last row shows.
    QTest::newRow("inverted box is returned for the caller to refuse")
        << int(RightEdge) << false << -0.3 << 0.0 << none << 0.0 << Box { 0.3, 0.3, 0.2, 0.4 };
}

void TestBorderSnap::drag()
{
    QFETCH(int, state);
    QFETCH(bool, proportional);
    QFETCH(double, dx);
    QFETCH(double, dy);
    QFETCH(int, targetEdge);
    QFETCH(double, targetValue);
    QFETCH(Box, expected);

    QList<int> offered;
    // Records each offered edge and snaps only the target edge, and only when it is strictly
    // closer than 0.01.
    auto snap = [&](int edge, double* value) {
        offered << edge;
        if (edge != targetEdge || std::abs(*value - targetValue) >= 0.01)
            return false;
        *value = targetValue;
        return true;
    };
    // Only a drag from inside the box moves the whole box.
    const bool moving = state == Inside;
    const Box result = XBorderSnap::drag(state, proportional, moving, Box { 0.3, 0.3, 0.5, 0.4 }, dx, dy, snap);
    QVERIFY2(near(result, expected), qPrintable(text(result) + QStringLiteral(" expected ") + text(expected)));
    // An edge that snapped ends the offers of its axis.
    if (targetEdge == XBorderSnap::Left && state == Inside)
        QCOMPARE(offered, QList<int>({ XBorderSnap::Left, XBorderSnap::Bottom, XBorderSnap::Top }));
}

void TestBorderSnap::dragStep_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<double>("eventX");
    QTest::addColumn<double>("eventY");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<Box>("expected");

    // The window is 200 x 100 pixels; the box starts at (0.3, 0.3) - (0.5, 0.4), the last step at
    // pixel (60, 30), that is (0.3, 0.3).
    QTest::newRow("move") << int(Inside) << 80.0 << 40.0 << true << Box { 0.4, 0.4, 0.6, 0.5 };
    // Pixel 100 of 200 is 0.5, so the right side moves by 0.2 to 0.7. Pixel 0 would put it at 0.2,
    // left of 0.3, so that step is refused.
    QTest::newRow("right edge") << int(RightEdge) << 100.0 << 30.0 << true << Box { 0.3, 0.3, 0.7, 0.4 };
    QTest::newRow("right edge past the left edge is refused")
        << int(RightEdge) << 0.0 << 30.0 << false << Box { 0.3, 0.3, 0.5, 0.4 };
}

void TestBorderSnap::dragStep()
{
    QFETCH(int, state);
    QFETCH(double, eventX);
    QFETCH(double, eventY);
    QFETCH(bool, accepted);
    QFETCH(Box, expected);

    vtkNew<vtkRenderWindow> window;
    window->SetSize(200, 100);
    vtkNew<vtkRenderer> renderer;
    window->AddRenderer(renderer);
    vtkNew<vtkCoordinate> position;
    vtkNew<vtkCoordinate> size;
    position->SetValue(0.3, 0.3);
    size->SetValue(0.2, 0.1);
    // Holds the position of the previous step; dragStep updates it in place only when it accepts
    // the step.
    double start[2] = { 0.3, 0.3 };
    const double event[2] = { eventX, eventY };

    Box result { -1, -1, -1, -1 };
    // Passes no proportion, moving only for Inside, and a snap that never applies.
    const bool moved = XBorderSnap::dragStep({ renderer, position, size, start, state, false, state == Inside }, event,
        [](int, double*) { return false; }, &result);
    QCOMPARE(moved, accepted);
    // Reads the box back from the coordinates, taking right and top as position plus size.
    const Box now { position->GetValue()[0], position->GetValue()[1], position->GetValue()[0] + size->GetValue()[0],
        position->GetValue()[1] + size->GetValue()[1] };
    QVERIFY2(near(now, expected), qPrintable(text(now) + QStringLiteral(" expected ") + text(expected)));
    if (accepted) {
        QVERIFY2(near(result, expected), qPrintable(text(result)));
        // The next step starts where this one ended, in the box's units.
        QCOMPARE(start[0], eventX / 200.0);
        QCOMPARE(start[1], eventY / 100.0);
    } else {
        // A refused step leaves both the box and the start point untouched.
        QCOMPARE(start[0], 0.3);
        QCOMPARE(start[1], 0.3);
    }
}

QTEST_MAIN(TestBorderSnap)
#include "tst_bordersnap.moc"
