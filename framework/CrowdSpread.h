#pragma once

#include <QVector>

class VObject;
class vtkPropCollection;

// The fan of point layers that spread the crowd around a picked site: the
// sites within 15 pixels of a moving centre are gathered and, when two or
// more, moved onto a 30-pixel ring, each joined to its true position by a
// white line. The layers pass their candidates (the sites in view, in map
// order) as pointers to their display positions, which are moved in place.
class CrowdSpread
{
public:
    CrowdSpread() = delete;

    struct Site
    {
        double* x;
        double* y;
    };

    // Gathers from (cx, cy): a candidate not yet in the group whose squared
    // distance from the centre is at most (15 px)² joins, the centre becomes
    // the group's mean and the walk starts again from the first candidate,
    // until a walk adds nobody. With two members or more the group is put on
    // the ring (members practically on the centre at fixed angles clockwise
    // from north, the others pushed out along their bearing) and the line
    // ends (true x, y, new x, y per member) are appended to ends. Answers the
    // members' indexes among the candidates in joining order.
    static QVector<int> spread(const QVector<Site>& candidates, double cx, double cy, double px, QVector<double>& ends);
    // The leader lines as one unpickable actor of the collection: width 2,
    // white, at height z.
    static void addLines(VObject* visual, vtkPropCollection* into, const QVector<double>& ends, double z,
        double opacityPercent);
};
