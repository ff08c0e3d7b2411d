#pragma once

#include "layers/nwis/XNWISSiteFolder.h"

// The NWIS "Stations" folder: layers of USGS stream-flow stations.
class XNWISStationFolder : public XNWISSiteFolder
{
    Q_OBJECT
public:
    XNWISStationFolder(XItem* parent, const QString& text);

protected:
    ZNWISData* newData() const override;
    XNWISItem* newItem(ZNWISData* data) override;
    XNWISItem* restoredItem(QDataStream& in) override;
};
