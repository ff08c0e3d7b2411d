#pragma once

#include "framework/XStateFolder.h"

class AerialPhotoData;

// The "Aerial Photos" folder: the project's aerial-photo mosaics. It adds
// and removes them through the selection dialog, creates the project's
// default mosaics and passes view changes and resets on to them. Its
// expanded and shown states are entry 3 of both arrays.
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
    // Hiding a folder with items stops the tile work of its mosaics.
    void setVisible(bool checked) override;
    void contextMenu() override;

    // While the folder is checked up to the root: every checked mosaic
    // chooses its level for the view, loads and prunes its tiles.
    void updateTiledMaps();
    // Every checked mosaic drops its tiles of all levels (the view was
    // reset); the next view update loads them again.
    void clearAllLevels();
    // clearAllLevels.
    void viewReset() override;
    // After a project is opened: items for the mosaics shown by default, no
    // others. Returns whether a mosaic with tiles was chosen.
    bool loadProjectAerialPhotos();

public slots:
    // Adds or removes mosaics of the project's list.
    void AddXItem() override;

private:
    // Items for the selected records without one (the progress widget
    // counts their level-0 tiles), the others' items deleted. Returns the
    // count of level-0 tiles.
    int applySelection();
};
