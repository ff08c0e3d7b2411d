// The NWIS layer item of USGS groundwater wells and its groundwater-level viewer.
#include "layers/nwis/XNWISWellItem.h"

#include "app/GAppData.h"
#include "layers/nwis/XNWISGWLViewerDialog.h"

int XNWISWellItem::type() const
{
    return TypeId;
}

void XNWISWellItem::DisplayData()
{
    openViewer(QStringLiteral("XNWISWellItem::DisplayData"),
        [this]() { return new XNWISGWLViewerDialog(this, GAppData::dialogParent()); });
}
