#pragma once

#include "framework/XItem.h"

// The tree node of one map layer; it holds the layer's data object and visual.
class XObjectItem : public XItem
{
    Q_OBJECT
public:
    using XItem::XItem;

    XObjectItem* asObjectItem() override;

signals:
    // A feature of the layer was picked on the map; the attribute table
    // selects its row.
    void PointPickedSignal(QString featureId);
};
