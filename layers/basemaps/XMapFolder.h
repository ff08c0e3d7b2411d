#pragma once

#include "framework/XStateFolder.h"

// The "Aerial Photos" folder: the project's aerial-photo mosaics.
class XMapFolder : public XStateFolder
{
    Q_OBJECT
public:
    XMapFolder(XItem* parent, const QString& text);

    int type() const override;
    // A mosaic from a project stream ("Tiled Map"); one the project no
    // longer lists is dropped.
    void restoreItem(QDataStream& in) override;
    // updateTiledMaps.
    void redrawItems() override;

    // While the folder is checked up to the root: every checked mosaic
    // chooses its level for the view, loads and prunes its tiles.
    void updateTiledMaps();
};
