#pragma once

#include "framework/XStateFolder.h"

class OSMData;
class XOSMItem;

// The "Base Maps" folder: web street maps under the data layers. It adds and
// removes base maps from the project's list (one at once, several through
// the selection dialog) and custom maps the user defines, creates the
// project's default base maps, passes view changes and the stop flag on and
// keeps the tile caches of its checked base maps in shape. Its expanded
// state is entry 4 of the expanded array, its shown state entry 5 of the
// shown array.
class XOSMFolder : public XStateFolder
{
    Q_OBJECT
public:
    XOSMFolder(QTreeWidget* tree, const QString& text);

    int type() const override;
    // A base map from a project stream; one whose server record is gone is
    // dropped.
    void restoreItem(QDataStream& in) override;
    // Every view change: the checked maps stop loading, then load the tiles
    // of the new view.
    void redrawItems() override;
    // Sets the stop flag of every checked base map.
    void refreshItems() override;
    void RemoveAll() override;
    // Hiding a folder with items stops their loading, showing resumes it.
    void setVisible(bool checked) override;
    void contextMenu() override;

    // Copies the stop flag into the map of every checked base-map item;
    // while it is set no further tile requests are sent or drawn.
    void setStopLoading(bool stop) override;
    // After a project is opened: items for the records shown by default, no
    // others. Returns whether the folder has items.
    bool loadProjectBaseMaps();

public slots:
    // Adds or removes base maps of the project's list.
    void AddXItem() override;
    // A custom base map typed in by the user, kept only in the project file.
    void AddCustomXOSMItem();
    // Drops the tiles of every checked base map that the server has updated
    // since its last check.
    void ClearCache() override;

private:
    // The checked base-map items, in child order.
    QList<XOSMItem*> checkedMaps() const;
    // Items for the selected records without one; the items of the others
    // are taken off the map and deleted.
    void applySelection();
    // Checks the folder up to the root, shows and expands it and refreshes
    // the map attribution.
    void showFolder();
};
