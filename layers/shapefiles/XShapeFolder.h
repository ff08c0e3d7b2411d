#pragma once

#include "framework/XStateFolder.h"

class XShapeItem;

// The "Shapefiles" folder (type 3002, key "Shapefile"): shapefile layers,
// made from the current project's shapefiles on the data service (chosen in
// the selection dialog, or those shown by default when a project's default
// configuration loads) or, for users with the import role, from shapefiles
// on disk. A project shapefile record and its layer item point at each
// other; a record has at most one item. Its expanded and shown state is
// entry 2 of the application state's folder arrays.
class XShapeFolder : public XStateFolder
{
    Q_OBJECT
public:
    // The role that may import shapefiles from disk.
    static constexpr int ImportRole = 20;

    XShapeFolder(XItem* parent, const QString& text);

    int type() const override;
    void contextMenu() override;
    // A layer from a project stream; one that was not built is dropped.
    void restoreItem(QDataStream& in) override;

    // Makes a layer of every project shapefile shown by default that has
    // none yet (a layer whose download failed stays in the tree without a
    // map layer) and removes the layers of the others; true when at least
    // one project shapefile is shown.
    bool loadProjectShapefiles();

public slots:
    // "Add/Remove...": the selection dialog over the project's shapefiles;
    // a newly ticked one gets a layer, an unticked one loses its layer.
    void AddXItem() override;
    // "Import...": a layer from a shapefile on disk.
    virtual void AddOfflineXItem();

private:
    // Takes the item off the map, deletes it and frees its record.
    static void dropRecordItem(XShapeItem* item);
};
