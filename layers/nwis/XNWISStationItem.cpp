// The NWIS layer item of USGS stream-flow stations.
#include "layers/nwis/XNWISStationItem.h"

#include "layers/nwis/ZNWISStationData.h"

XNWISStationItem::XNWISStationItem(XFolder* folder, ZNWISData* data, const QString& baseName)
    : XNWISItem(folder, data, baseName)
{
}

XNWISStationItem::XNWISStationItem(XFolder* folder, QDataStream& in, const QString& name)
    : XNWISItem(folder, new ZNWISStationData, in, name)
{
}

XNWISStationItem::~XNWISStationItem() = default;

int XNWISStationItem::type() const
{
    return TypeId;
}
