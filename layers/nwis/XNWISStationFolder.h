#pragma once

#include "layers/nwis/XNWISKindFolder.h"
#include "layers/nwis/XNWISStationItem.h"
#include "layers/nwis/ZNWISStationData.h"

// The NWIS "Stations" folder: layers of USGS stream-flow stations.
class XNWISStationFolder : public XNWISKindFolder<ZNWISStationData, XNWISStationItem>
{
    Q_OBJECT
public:
    XNWISStationFolder(XItem* parent, const QString& text);
};
