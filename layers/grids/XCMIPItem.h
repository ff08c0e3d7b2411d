#pragma once

#include "layers/grids/XRMItem.h"

class ZCMIP;

// The tree item of a CMIP climate-projection map: a gridded-map item whose data object is a ZCMIP
// drawn by a VCMIP. Menus, picking, zoom, legend rows, dock tables, the text export and the View
// menu's date window are the gridded map's.
class XCMIPItem : public XRMItem
{
    Q_OBJECT
public:
    // A new map: named "<grid type> #n", downloaded and aggregated over the View menu's window.
    XCMIPItem(XRMFolder* folder, ZCMIP* data, const QString& name);
    // A map read from a project stream positioned after its type strings; built only when the
    // project still has its grid type.
    XCMIPItem(XRMFolder* folder, QDataStream& in, const QString& name);

    ZCMIP* m_CMIPData = nullptr;   // the data object, also m_RMData; its VCMIP is m_RMVisual
};
