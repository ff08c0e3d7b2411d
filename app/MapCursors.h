#pragma once

#include <QCursor>

// The cursors of the map tools and the charts, made once from the program's images; a missing
// image gives the plain cursor.
class MapCursors
{
public:
    enum Kind {
        Hand, GrabOn, GrabOff, SouthArrow, NorthArrow, EastArrow, WestArrow, SouthEastArrow, SouthWestArrow,
        NorthEastArrow, NorthWestArrow, Zoom, Selection, Target, KindCount
    };

    MapCursors();

    const QCursor* cursor(Kind kind) const { return &m_Cursors[kind]; }

private:
    QCursor m_Cursors[KindCount];
};
