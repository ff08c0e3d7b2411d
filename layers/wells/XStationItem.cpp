#include "layers/wells/XStationItem.h"

XStationItem::XStationItem(XItem* parent, const QString& text)
    : XObjectItem(parent, text)
{
}

int XStationItem::type() const
{
    return TypeId;
}

void XStationItem::baselineMenu(int cellId)
{
    Q_UNUSED(cellId);
}

void XStationItem::BaselinePicked(int pickedCellId)
{
    Q_UNUSED(pickedCellId);
    XObjectItem::FeaturePicked(QString(), -1);
}
