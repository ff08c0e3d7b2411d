#pragma once

#include "framework/XFolder.h"

// The "Base Maps" folder. The application state passes the stop flag to it
// and has it keep the tile caches of its checked base maps in shape.
class XOSMFolder : public XFolder
{
    Q_OBJECT
public:
    using XFolder::XFolder;

    // Copies the stop flag into the base-map object of every checked item;
    // while it is set no further tile actors are added.
    virtual void setStopLoading(bool stop) = 0;
    // Runs the tile-cache upkeep of every checked base-map item.
    virtual void maintainTileCaches() = 0;
};
