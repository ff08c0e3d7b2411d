// The NWIS folder of USGS stream-flow stations.
#include "layers/nwis/XNWISStationFolder.h"

XNWISStationFolder::XNWISStationFolder(XItem* parent, const QString& text)
    : XNWISKindFolder(parent, text, 15, QStringLiteral("NWISSWSTATION"), QStringLiteral("NWIS - Stations"),
        QStringLiteral("XNWISStationFolder::AddXItem"))
{
}
