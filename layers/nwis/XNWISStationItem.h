#pragma once

#include "layers/nwis/XNWISItem.h"

class XFolder;
class ZNWISData;

// The tree item of an NWIS layer of USGS stream-flow stations (type 127).
class XNWISStationItem : public XNWISItem
{
    Q_OBJECT
public:
    static constexpr int TypeId = 127;

    // A new layer from an accepted site search on data, named baseName #n.
    XNWISStationItem(XFolder* folder, ZNWISData* data, const QString& baseName);
    // A stored layer read from the stream.
    XNWISStationItem(XFolder* folder, QDataStream& in, const QString& name);
    ~XNWISStationItem() override;

    int type() const override;

public slots:
    // The stream-flow viewer on the selected displayed sites: made on the
    // first call, shown again on later ones.
    void DisplayData() override;
};
