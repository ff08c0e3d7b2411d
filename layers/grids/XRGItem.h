#pragma once

#include "layers/grids/XRMItem.h"

class VRG;
class ZRG;

// The tree item of a rectilinear model grid: a gridded-map item whose data object is a ZRG drawn
// by a VRG, with the rectilinear setting and property tables. It is made in three ways: from the
// creation dialog for a service grid type, by importing a grid text file, and from a project.
// Legend rows, menus, zoom, the report export and the View menu's window are the gridded map's.
class XRGItem : public XRMItem
{
    Q_OBJECT
public:
    // Imports a grid file into a new layer named after the file; invalid (m_Created false) when no
    // file was read.
    explicit XRGItem(XRMFolder* folder);
    // A new layer of a service grid type: named "<grid type> #n", downloaded and aggregated over
    // the View menu's window.
    XRGItem(XRMFolder* folder, ZRG* data, const QString& name);
    // A layer read from a project stream positioned after its type strings.
    XRGItem(XRMFolder* folder, QDataStream& in, const QString& name);

    ZRG* m_RGData = nullptr;      // the data object, also m_RMData
    VRG* rgVisual() const;        // the visual, also m_RMVisual; null until made

protected:
    void createTables() override;
};
