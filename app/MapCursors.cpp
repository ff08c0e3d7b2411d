/*
 * Builds one cursor per MapCursors::Kind from the program's resource images, each with its hot
 * spot from a fixed table. A kind whose image fails to load keeps its default-constructed cursor.
 */
#include "app/MapCursors.h"

#include <QPixmap>

namespace {

// The image of each kind, in the order of MapCursors::Kind, with its hot spot.
struct CursorImage {
    const char* image;
    int hotX;
    int hotY;
};

// The table is indexed by Kind, so its entries must stay in the enum's order. A hot spot of -1, -1
// lets QCursor use the middle of the pixmap.
const CursorImage CursorImages[MapCursors::KindCount] = {
    {":/images/hand.png", 5, 1},
    {":/images/grab_on_cursor.png", -1, -1},
    {":/images/grab_off_cursor.png", -1, -1},
    {":/images/southarrow.png", 15, 27},
    {":/images/northarrow.png", 15, 4},
    {":/images/eastarrow.png", 27, 15},
    {":/images/westarrow.png", 4, 15},
    {":/images/southeastarrow.png", 25, 26},
    {":/images/southwestarrow.png", 6, 26},
    {":/images/northeastarrow.png", 25, 5},
    {":/images/northwestarrow.png", 6, 5},
    {":/images/zoom.png", 4, 4},
    {":/images/selection.png", 4, 4},
    {":/images/target.png", 15, 15},
};

} // namespace

MapCursors::MapCursors()
{
    for (int kind = 0; kind < KindCount; ++kind) {
        const CursorImage& made = CursorImages[kind];
        const QPixmap pixmap(QString::fromLatin1(made.image));
        if (!pixmap.isNull())
            m_Cursors[kind] = QCursor(pixmap, made.hotX, made.hotY);
    }
}
