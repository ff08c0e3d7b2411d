// The NWIS folder of USGS well sites.
#include "layers/nwis/XNWISWellFolder.h"

#include "layers/nwis/XNWISWellItem.h"
#include "layers/nwis/ZNWISWellData.h"

XNWISWellFolder::XNWISWellFolder(XItem* parent, const QString& text)
    : XNWISSiteFolder(parent, text, 14, QStringLiteral("NWISWELL"), QStringLiteral("NWIS - Wells"),
        QStringLiteral("XNWISWellFolder::AddXItem"))
{
}

ZNWISData* XNWISWellFolder::newData() const
{
    return new ZNWISWellData;
}

XNWISItem* XNWISWellFolder::newItem(ZNWISData* data)
{
    return new XNWISWellItem(this, data, QStringLiteral("Collection"));
}

XNWISItem* XNWISWellFolder::restoredItem(QDataStream& in)
{
    return new XNWISWellItem(this, in, QStringLiteral("NWIS"));
}
