#pragma once

#include "layers/nwis/XNWISKindItem.h"
#include "layers/nwis/ZNWISStationData.h"

// The tree item of an NWIS layer of USGS stream-flow stations (type 127).
class XNWISStationItem : public XNWISKindItem<ZNWISStationData>
{
    Q_OBJECT
public:
    static constexpr int TypeId = 127;

    using XNWISKindItem::XNWISKindItem;

    int type() const override;

public slots:
    // The stream-flow viewer on the selected displayed sites: made on the
    // first call, shown again on later ones.
    void DisplayData() override;
};
