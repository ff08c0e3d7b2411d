// The NWIS layer item of USGS groundwater wells and its groundwater-level viewer.
#include "layers/nwis/XNWISWellItem.h"

#include "app/GAppData.h"
#include "layers/nwis/XNWISGWLViewerDialog.h"
#include "layers/nwis/ZNWISWellData.h"

// The new layer's data object goes straight to XNWISItem, which names the layer from baseName.
XNWISWellItem::XNWISWellItem(XFolder* folder, ZNWISData* data, const QString& baseName)
    : XNWISItem(folder, data, baseName)
{
}

// An empty ZNWISWellData is made here for XNWISItem to read the stored layer into, so a stored
// well layer gets the well defaults and retriever before its values are read.
XNWISWellItem::XNWISWellItem(XFolder* folder, QDataStream& in, const QString& name)
    : XNWISItem(folder, new ZNWISWellData, in, name)
{
}

XNWISWellItem::~XNWISWellItem() = default;

int XNWISWellItem::type() const
{
    return TypeId;
}

void XNWISWellItem::DisplayData()
{
    // openViewer gets a context text and a factory; the factory builds the groundwater-level
    // viewer on this item under the application's dialog parent.
    openViewer(QStringLiteral("XNWISWellItem::DisplayData"),
        [this]() { return new XNWISGWLViewerDialog(this, GAppData::dialogParent()); });
}
