#pragma once

#include "framework/XStateFolder.h"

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

    // Copies the stop flag into the base-map object of every checked item;
    // while it is set no further tile actors are added.
    virtual void setStopLoading(bool stop);
    // Runs the tile-cache upkeep of every checked base-map item.
    virtual void maintainTileCaches();
};
