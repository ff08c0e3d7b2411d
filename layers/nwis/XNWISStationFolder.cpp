// The NWIS folder of USGS stream-flow stations.
#include "layers/nwis/XNWISStationFolder.h"

#include "layers/nwis/XNWISStationItem.h"
#include "layers/nwis/ZNWISStationData.h"

XNWISStationFolder::XNWISStationFolder(XItem* parent, const QString& text)
    : XNWISSiteFolder(parent, text, 15, QStringLiteral("NWISSWSTATION"), QStringLiteral("NWIS - Stations"),
        QStringLiteral("XNWISStationFolder::AddXItem"))
{
}

ZNWISData* XNWISStationFolder::newData() const
{
    return new ZNWISStationData;
}

XNWISItem* XNWISStationFolder::newItem(ZNWISData* data)
{
    return new XNWISStationItem(this, data, QStringLiteral("Collection"));
}

XNWISItem* XNWISStationFolder::restoredItem(QDataStream& in)
{
    return new XNWISStationItem(this, in, QStringLiteral("NWIS"));
}
