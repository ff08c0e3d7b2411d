// The NWIS layer item of USGS stream-flow stations and its stream-flow viewer.
#include "layers/nwis/XNWISStationItem.h"

#include "app/GAppData.h"
#include "layers/nwis/XNWISWFViewerDialog.h"
#include "layers/nwis/ZNWISStationData.h"

XNWISStationItem::XNWISStationItem(XFolder* folder, ZNWISData* data, const QString& baseName)
    : XNWISItem(folder, data, baseName)
{
}

// A fresh ZNWISStationData is made here, and the base constructor fills it from the stream.
XNWISStationItem::XNWISStationItem(XFolder* folder, QDataStream& in, const QString& name)
    : XNWISItem(folder, new ZNWISStationData, in, name)
{
}

XNWISStationItem::~XNWISStationItem() = default;

int XNWISStationItem::type() const
{
    return TypeId;
}

void XNWISStationItem::DisplayData()
{
    // The tag and factory go to openViewer, which builds the viewer with the lambda on the first
    // call and shows it again on later calls.
    openViewer(QStringLiteral("XNWISStationItem::DisplayData"),
        [this]() { return new XNWISWFViewerDialog(this, GAppData::dialogParent()); });
}
