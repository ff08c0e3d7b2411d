#include "framework/XBorderSnap.h"

#include <vtkCoordinate.h>
#include <vtkRenderer.h>

#include <cmath>

namespace {
// A companion motion scaled by the part of the offered motion that the
// snapped edge really moved; an edge that did not move by its own motion
// (no motion offered) leaves the companion as it is.
double scaled(double companion, double offered, double moved)
{
    return offered == 0.0 ? companion : companion * moved / offered;
}

// The border interaction states of the toolkit.
enum State { Inside = 1, LowerLeft, LowerRight, UpperRight, UpperLeft, BottomEdge, RightEdge, TopEdge, LeftEdge };
} // namespace

XBorderSnap::Box XBorderSnap::drag(int state, bool proportional, bool moving, const Box& box, double delX,
    double delY, const Snapper& snap)
{
    Box b = box;
    double delX2 = delX;
    double delY2 = delY;
    if (proportional && !moving) {
        const double width = box.x2 - box.x1;
        const double height = box.y2 - box.y1;
        if (std::abs(delX) > std::abs(delY)) {
            delY = height / width * delX;
            delX2 = delX;
            delY2 = -delY;
        } else {
            delX = width / height * delY;
            delX2 = -delX;
            delY2 = delY;
        }
    }

    // A corner moving along (dx, dy): the x edge is tried first, then the y
    // edge; the other coordinate follows in the proportion of the motion.
    auto corner = [&](double& x, int xEdge, double& y, int yEdge, double dx, double dy) {
        double cx = x + dx;
        if (snap(xEdge, &cx)) {
            y += scaled(dy, dx, cx - x);
            x = cx;
            return;
        }
        double cy = y + dy;
        if (snap(yEdge, &cy)) {
            x += scaled(dx, dy, cy - y);
            y = cy;
            return;
        }
        x = cx;
        y = cy;
    };
    // One edge offered at its moved place; returns how far it really moved.
    auto edge = [&](double& value, int which, double motion) {
        double candidate = value + motion;
        snap(which, &candidate);
        const double moved = candidate - value;
        value = candidate;
        return moved;
    };
    // Inside: the first or the second edge of an axis that snaps moves the
    // whole box along; without a snap the box moves by the motion.
    auto shift = [&](double& low, int lowEdge, double& high, int highEdge, double motion) {
        double candidate = low + motion;
        if (snap(lowEdge, &candidate)) {
            high += candidate - low;
            low = candidate;
            return;
        }
        candidate = high + motion;
        if (snap(highEdge, &candidate)) {
            low += candidate - high;
            high = candidate;
            return;
        }
        low += motion;
        high += motion;
    };

    switch (state) {
    case Inside:
        if (moving) {
            shift(b.x1, Left, b.x2, Right, delX);
            shift(b.y1, Bottom, b.y2, Top, delY);
        }
        break;
    case LowerLeft: corner(b.x1, Left, b.y1, Bottom, delX, delY); break;
    case LowerRight: corner(b.x2, Right, b.y1, Bottom, delX2, delY2); break;
    case UpperRight: corner(b.x2, Right, b.y2, Top, delX, delY); break;
    case UpperLeft: corner(b.x1, Left, b.y2, Top, delX2, delY2); break;
    case BottomEdge: {
        const double dx = scaled(delX, delY, edge(b.y1, Bottom, delY));
        if (proportional) {
            b.x1 += dx / 2.0;
            b.x2 -= dx / 2.0;
        }
        break;
    }
    case RightEdge: {
        const double dy = scaled(delY, delX, edge(b.x2, Right, delX));
        if (proportional) {
            b.y1 -= dy / 2.0;
            b.y2 += dy / 2.0;
        }
        break;
    }
    case TopEdge: {
        const double dx = scaled(delX, delY, edge(b.y2, Top, delY));
        if (proportional) {
            b.x1 -= dx / 2.0;
            b.x2 += dx / 2.0;
        }
        break;
    }
    case LeftEdge: {
        const double dy = scaled(delY, delX, edge(b.x1, Left, delX));
        if (proportional) {
            b.y1 += dy / 2.0;
            b.y2 -= dy / 2.0;
        }
        break;
    }
    default:
        break;
    }
    return b;
}

bool XBorderSnap::dragStep(const Representation& representation, const double eventPos[2], const Snapper& snap,
    Box* result)
{
    double x = eventPos[0];
    double y = eventPos[1];
    toNormalizedViewport(representation.renderer, &x, &y);
    const double* position = representation.position->GetValue();
    const double* size = representation.size->GetValue();
    const Box box { position[0], position[1], position[0] + size[0], position[1] + size[1] };
    double* start = representation.startEventPosition;
    const Box b = drag(representation.state, representation.proportional, representation.moving, box,
        x - start[0], y - start[1], snap);
    if (!(b.x2 > b.x1 && b.y2 > b.y1))
        return false;
    representation.position->SetValue(b.x1, b.y1);
    representation.size->SetValue(b.x2 - b.x1, b.y2 - b.y1);
    start[0] = x;
    start[1] = y;
    *result = b;
    return true;
}

void XBorderSnap::toNormalizedViewport(vtkRenderer* renderer, double* x, double* y)
{
    renderer->DisplayToNormalizedDisplay(*x, *y);
    renderer->NormalizedDisplayToViewport(*x, *y);
    renderer->ViewportToNormalizedViewport(*x, *y);
}
