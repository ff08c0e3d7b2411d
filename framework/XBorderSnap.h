#pragma once

#include <functional>

class vtkCoordinate;
class vtkRenderer;

// The drag of a bordered box on the map (an on-map legend or a caption),
// in normalized viewport coordinates, with snapping: every edge the drag
// moves is first offered to a snap test, which may pull it onto a like
// edge of another box. It follows the toolkit's border interaction: the
// corners and edges the interaction state names, and its proportional
// resize, under which an edge drag scales the box about its middle.
class XBorderSnap
{
public:
    // Edges as the snap tests number them.
    enum Edge { Top = 0, Right = 1, Bottom = 2, Left = 3 };

    // Offers one edge coordinate; true (with the coordinate replaced) when
    // it snapped.
    using Snapper = std::function<bool(int edge, double* coordinate)>;

    struct Box {
        double x1, y1;  // lower-left corner
        double x2, y2;  // upper-right corner
    };

    // The box after a motion (delX, delY) in the given border interaction
    // state (1 inside, 2 to 5 the corners lower-left, lower-right,
    // upper-right, upper-left, 6 to 9 the edges bottom, right, top, left).
    // The result may be empty or inverted; the caller keeps the old box then.
    static Box drag(int state, bool proportional, bool moving, const Box& box, double delX, double delY,
        const Snapper& snap);

    // A display position in normalized viewport coordinates of the renderer.
    static void toNormalizedViewport(vtkRenderer* renderer, double* x, double* y);

    // What the drag step of a border representation reads and updates: its renderer, its position
    // and size coordinates (normalized viewport), the position of the last step, its interaction
    // state and its resize flags.
    struct Representation {
        vtkRenderer* renderer;
        vtkCoordinate* position;
        vtkCoordinate* size;
        double* startEventPosition;
        int state;
        bool proportional;
        bool moving;
    };

    // One drag step to the display position eventPos: the box dragged by the motion since the last
    // step, with snapping. A box that is not empty becomes the representation's position and size and
    // the event the start of the next step; the answer is then true with the box in result. Else false,
    // with nothing changed.
    static bool dragStep(const Representation& representation, const double eventPos[2], const Snapper& snap,
        Box* result);
};
