#include "framework/XObjectItem.h"

#include <QTreeWidget>

XObjectItem* XObjectItem::asObjectItem()
{
    return this;
}

void XObjectItem::FeaturePicked(const QString& featureId, int callerId)
{
    Q_UNUSED(featureId)
    Q_UNUSED(callerId)
    QTreeWidget* tree = treeWidget();
    if (tree && tree->currentItem() != this)
        tree->setCurrentItem(this);
}

void XObjectItem::FeaturePicked(const QString& featureId)
{
    FeaturePicked(featureId, -1);
}
