#pragma once

#include "layers/grids/XRMSettingTable.h"

class XRGItem;

// The Settings dock's table of a rectilinear grid layer: the gridded map's 17 rows, whose edits it
// shares. A grid imported from a file has no observation span to fetch again: its Observation Time
// Span rows stay hidden.
class XRGSettingTable : public XRMSettingTable
{
    Q_OBJECT
public:
    XRGSettingTable(XRGItem* item, QWidget* parent);

protected:
    // A service grid (a grid type id other than -1) is fetched again for a new span.
    bool spanRefetches() const override;
};
