#pragma once

#include "layers/nwis/XNWISKindItem.h"
#include "layers/nwis/ZNWISWellData.h"

// The tree item of an NWIS layer of USGS groundwater wells (type 126).
class XNWISWellItem : public XNWISKindItem<ZNWISWellData>
{
    Q_OBJECT
public:
    static constexpr int TypeId = 126;

    using XNWISKindItem::XNWISKindItem;

    int type() const override;

public slots:
    // The groundwater-level viewer on the selected displayed sites: made on
    // the first call, shown again on later ones.
    void DisplayData() override;
};
