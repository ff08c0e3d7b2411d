#pragma once

#include "framework/XItem.h"

// The tree node of one map layer; it holds the layer's data object and visual.
class XObjectItem : public XItem
{
    Q_OBJECT
public:
    using XItem::XItem;

    XObjectItem* asObjectItem() override;

public slots:
    // A feature of this layer was picked: on the map (callerId -1) or in a
    // viewer, chart or table (its own id). The item becomes the tree's
    // current item unless it already is; layer families add the rest.
    virtual void FeaturePicked(const QString& featureId, int callerId);
    // The same with caller -1.
    void FeaturePicked(const QString& featureId);

signals:
    // A feature of the layer was picked on the map; the attribute table
    // selects its row.
    void PointPickedSignal(QString featureId);
};
