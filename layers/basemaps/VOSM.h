#pragma once

#include "framework/VObject.h"
#include "layers/basemaps/TileBudget.h"

#include <QHash>
#include <QObject>
#include <QRect>
#include <QRectF>
#include <QString>

class VOSMTile;
class XObjectItem;
class ZOSM;

// The visual of a web base map: a mosaic of textured squares, one per tile
// of the zoom level that suits the view. It asks for the tiles of the view
// from its centre outwards, makes a square of every tile that becomes ready,
// takes squares of other levels and outside the view off the map, and keeps
// up to the map's limit of them hidden for reuse. A view that would need
// more tiles than the budget allows asks for none and keeps what it shows.
// Squares on the map are also in the first prop collection (m_MainProps).
class VOSM : public QObject, public VObject
{
    Q_OBJECT
public:
    // Connects the map's tileDownloaded to CreateVObject.
    VOSM(ZOSM* map, XObjectItem* owner);
    // Takes every square off the map and deletes it.
    ~VOSM() override;

    // stopLoading, then reloadTiles; the arguments are not used.
    bool Rebuild(bool option, bool render) override;
    bool Build() override;

    // While the map is checked: clears its stop flag, lets it choose its
    // zoom level and loads the tiles of the view.
    void update();
    // Shows or asks for every tile of the view at the current zoom, in rings
    // around the centre tile; nothing when they are more than the budget
    // allows, and the status bar asks to zoom in.
    void loadVisibleTiles();
    // Shows the existing square of the tile, or asks the map for the tile.
    void showTile(int x, int y, int zoom);
    // Takes squares of other zoom levels (with all: every square) off the
    // map; those beyond the keep limit are deleted.
    void removeTiles(bool all);
    // Takes squares outside the widened view off the map, likewise.
    void removeInvisibleTiles();
    // Once no tile is pending: tidies up, and over a translucent map lets
    // the point layers redraw so that they stay visible.
    void finishLoading();
    // Stops the map's loading, tidies up and trims the cache's tile table.
    void stopLoading();
    // Fetches every tile of the view at every zoom level of the map ("Store
    // Tiles for Offline Use") once the user agreed to their number, a few at
    // a time, until done or stopped; the replies are not drawn.
    void cacheTiles();
    // Deletes every square, renders and loads the view anew.
    virtual bool reloadTiles();

    QHash<QString, VOSMTile*> m_Tiles;  // every square, shown or kept; owned
    ZOSM* m_Data;                       // the map (not owned)
    TileBudget m_Budget;                // what one view may load

public slots:
    // Makes and shows the square of a tile that has become ready.
    void CreateVObject(QString key);

private:
    // The view in degrees (left the west longitude, top the north latitude,
    // height southwards), widened as removeInvisibleTiles needs it when
    // asked; false when a corner cannot be converted.
    bool viewArea(bool widen, QRectF* area) const;
    // The columns (x) and rows (y) of the map's tiles over the area at the
    // zoom.
    QRect tileRange(const QRectF& area, int zoom) const;
    // Takes the square off the map and out of the shown collection; deletes
    // it when deleteQuad is set.
    void hideTile(VOSMTile* tile, bool deleteQuad);
    void render();
};
