#pragma once

#include "framework/XItem.h"

#include <QStringList>

class QDataStream;
class QMenu;
class XProgressBar;
class XObjectItem;

// A node of the object tree that holds the layer items of one family or, as
// a group folder, other folders. Folder operations walk the children from
// the first with nextSiblingItem; removals fetch the next sibling first.
class XFolder : public XItem
{
    Q_OBJECT
public:
    XFolder(XItem* parent, const QString& text);
    XFolder(QTreeWidget* tree, const QString& text);

    // Shows (hides) every checked child.
    void Show(bool render) override;
    void Hide(bool render) override;
    // Empties both dock tables and releases the current pick.
    void OnClicked() override;

    // Checks and shows the folder and every child.
    virtual void ShowAll();
    // Hides and unchecks every child item, sub-folders included; the
    // folder's own check state stays.
    virtual void HideAll();
    // Removes every child item (and those of sub-folders); their temporary
    // rasters are deleted only while removeAllObjects runs.
    virtual void RemoveAll();
    // Whether a checked child item (sub-folders are not searched) shows its
    // on-map legend with the mouse over it.
    virtual bool anyLegendVisible();
    // Appends the data object of every item below this folder to the
    // application state's list of collected objects (a closing project's
    // layers, whose pending tile requests are dropped).
    virtual void collectObjectData();
    // Lets every child item stop its pending work (aboutToRemove).
    virtual void refreshItems();
    // Applies the folder's saved expanded and shown state; folders that keep
    // such a state override it.
    virtual void restoreState();
    // Captions of the child nodes, in child order (only checked ones when asked).
    virtual QStringList childNames(bool checkedOnly);
    // "<base> #n" with the lowest n from 1 that no child of the folder is named; "<base> #1"
    // when the item is no folder.
    static QString lowestFreeCaption(XItem* folder, const QString& base);
    // Keys of the children's data objects, in child order, for the children
    // that have one (only checked ones when asked).
    virtual QStringList childDataNames(bool checkedOnly);
    // Creates one item from a stored object stream positioned after its
    // first type string; family folders implement it. Here the stream is
    // left unread and the skipped layer is logged.
    virtual void restoreItem(QDataStream& in);
    // While the folder is effectively visible and no group: refreshes the
    // actors of (redraws; takes off the map) every checked item.
    virtual void updateVisuals();
    virtual void redrawItems();
    virtual void refreshCheckedItems(bool render);
    // The canvas jumped to the world or reset its camera. Folders whose items
    // keep state chosen for the old view drop it here; the base keeps all.
    virtual void viewReset();
    // Folders whose items load in the background (the base maps) pass the
    // stop request on to them, and drop the tiles the server has updated;
    // the other folders have nothing to stop or drop.
    virtual void setStopLoading(bool /*stop*/) {}
    virtual void ClearCache() {}

    // The first child item whose data object has that key, or null.
    XObjectItem* findItemByDataName(const QString& key);
    // Snaps one edge coordinate (viewport fraction) of a dragged legend to
    // the same edge of another visible legend below this folder, when it is
    // within tolerance pixels. Edges: 0 top, 1 right, 2 bottom, 3 left.
    bool snapLegendEdge(int edge, XItem* dragged, double* position, double tolerance);

    // The folder menu's entries for its items, only while it has any: "Show
    // All Items", "Hide All Items" and, unless a project is loading, "Remove
    // All Items", each after a separator.
    void addItemEntries(QMenu* menu);

    QString m_TypeKey;          // object type key of the folder's layers
    QString m_SecondKey;        // a second accepted type key
    bool m_IsGroup = false;     // holds folders only; skipped by saving and bulk redraws
    bool m_Busy = false;        // walking the children in a bulk operation
    bool m_RemovingAll = false; // removeAllObjects is running

public slots:
    // Asks, then removes every item of the folder.
    virtual void removeAllObjects();
    // Stops the tile downloads, then ShowAll (HideAll).
    virtual void showAllObjects();
    virtual void hideAllObjects();

protected:
    XItem* childItem(int index) const;

    // Shows the application's progress widget with the message over count
    // steps and lets it paint, user input kept queued; null without one.
    static XProgressBar* startProgress(const QString& message, int count);

    // A new item: the folder and its ancestors are checked and shown, the
    // folder expands, and the item becomes current and is activated. An
    // item that was not built is deleted.
    void adoptNewItem(XObjectItem* item);
    // A restored item takes its data object's key; it becomes current when
    // the folder is expanded. An item that was not built is deleted.
    void adoptRestoredItem(XObjectItem* item);

private:
    // Calls the operation on every checked child item while m_Loading is set.
    template <typename Operation>
    void forCheckedItems(Operation operation);
};
