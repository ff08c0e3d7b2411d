// The NWIS layer item of USGS groundwater wells.
#include "layers/nwis/XNWISWellItem.h"

#include "layers/nwis/ZNWISWellData.h"

XNWISWellItem::XNWISWellItem(XFolder* folder, ZNWISData* data, const QString& baseName)
    : XNWISItem(folder, data, baseName)
{
}

XNWISWellItem::XNWISWellItem(XFolder* folder, QDataStream& in, const QString& name)
    : XNWISItem(folder, new ZNWISWellData, in, name)
{
}

XNWISWellItem::~XNWISWellItem() = default;

int XNWISWellItem::type() const
{
    return TypeId;
}
