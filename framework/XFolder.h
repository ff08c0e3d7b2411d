#pragma once

#include "framework/XItem.h"

#include <QStringList>

// A node of the object tree that holds the layers of one family, or, as a
// group folder, other folders.
class XFolder : public XItem
{
    Q_OBJECT
public:
    XFolder(XItem* parent, const QString& text);
    XFolder(QTreeWidget* tree, const QString& text);

    // Whether a checked child shows its on-map legend.
    virtual bool anyLegendVisible() = 0;
    // Appends the data object of every item below this folder to the
    // application state's list of collected objects.
    virtual void collectObjectData();
    // Applies the folder's saved expanded and shown state; folders that keep
    // such a state override it.
    virtual void restoreState();
    // Captions of the child nodes, in child order (only checked ones when asked).
    virtual QStringList childNames(bool checkedOnly);
    // Keys of the children's data objects, in child order, for the children
    // that have one (only checked ones when asked).
    virtual QStringList childDataNames(bool checkedOnly);

    // The first child item whose data object has that key, or null.
    XObjectItem* findItemByDataName(const QString& key);

protected:
    XItem* childItem(int index) const;
};
