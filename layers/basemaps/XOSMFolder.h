#pragma once

#include "framework/XStateFolder.h"

class XOSMItem;

// The "Base Maps" folder: web street maps under the data layers. The
// application state passes the stop flag to it and has it keep the tile
// caches of its checked base maps in shape. Its expanded state is entry 4 of
// the expanded array, its shown state entry 5 of the shown array.
class XOSMFolder : public XStateFolder
{
    Q_OBJECT
public:
    XOSMFolder(QTreeWidget* tree, const QString& text);

    int type() const override;
    // A base map from a project stream; one whose server record is gone is
    // dropped.
    void restoreItem(QDataStream& in) override;

    // Copies the stop flag into the map of every checked base-map item;
    // while it is set no further tile requests are sent or drawn.
    virtual void setStopLoading(bool stop);
    // Drops the tiles of every checked base map that the server has updated
    // since its last check.
    virtual void maintainTileCaches();

private:
    // The checked base-map items, in child order.
    QList<XOSMItem*> checkedMaps() const;
};
