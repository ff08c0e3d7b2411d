#pragma once

#include "layers/grids/XRMItem.h"

class VNEXRADStageIV;
class ZNEXRADStageIV;

// The tree item of a NEXRAD Stage IV precipitation map: a gridded-map item whose data object is a
// ZNEXRADStageIV drawn by a VNEXRADStageIV. It zooms to the user's area and exports the map's
// time series report; legend rows, tables and the View menu's window are the gridded map's.
class XNEXRADStageIVItem : public XRMItem
{
    Q_OBJECT
public:
    // A new map: named "<grid type> #n", downloaded and aggregated over the View menu's window.
    XNEXRADStageIVItem(XRMFolder* folder, ZNEXRADStageIV* data, const QString& name);
    // A map read from a project stream positioned after its type strings.
    XNEXRADStageIVItem(XRMFolder* folder, QDataStream& in, const QString& name);

    ZNEXRADStageIV* m_NexradData = nullptr;   // the data object, also m_RMData

public slots:
    // Flies to the area box; nothing when a corner cannot be converted.
    void ZoomTo() override;
    // The time series report of the map.
    void ExportData() override;
};
