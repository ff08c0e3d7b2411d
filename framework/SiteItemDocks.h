#pragma once

#include <QString>

class QMenu;
class XFolder;
class XObjectItem;

// What the tree items and folders of point-site layers (well collections,
// Piper layers, ...) do alike: a clicked item shows its tables in the docks
// and its picked site again, and becomes the tree's current item; a going
// item lets go of the docks and of the pick; a folder's menu offers the
// entries over all its items.
class SiteItemDocks
{
public:
    SiteItemDocks() = delete;

    // The docks show the item's setting and property tables (each only when
    // it shows another), the property table shows pickedId, and the item's
    // visual becomes the picked one with that feature; the highlight goes.
    static void showItem(XObjectItem* item, const QString& pickedId);
    // The item becomes the tree's current item unless it or one of its
    // legend rows is.
    static void makeCurrent(XObjectItem* item);
    // For the item's destructor: the pick of its visual is forgotten and its
    // tables leave the docks.
    static void release(XObjectItem* item);
    // When the folder has items: "Show All Items", "Hide All Items" and,
    // unless a project is loading, "Remove All Items", after separators.
    static void addFolderEntries(XFolder* folder, QMenu& menu);
};
