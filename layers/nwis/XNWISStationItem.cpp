// The NWIS layer item of USGS stream-flow stations and its stream-flow viewer.
#include "layers/nwis/XNWISStationItem.h"

#include "app/GAppData.h"
#include "layers/nwis/XNWISWFViewerDialog.h"

int XNWISStationItem::type() const
{
    return TypeId;
}

void XNWISStationItem::DisplayData()
{
    openViewer(QStringLiteral("XNWISStationItem::DisplayData"),
        [this]() { return new XNWISWFViewerDialog(this, GAppData::dialogParent()); });
}
