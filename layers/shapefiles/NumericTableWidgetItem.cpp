// The numeric sort of the value cells of the symbology dialog's tables.
#include "layers/shapefiles/NumericTableWidgetItem.h"

NumericTableWidgetItem::NumericTableWidgetItem(const QString& text)
    : QTableWidgetItem(text)
{
}

bool NumericTableWidgetItem::operator<(const QTableWidgetItem& other) const
{
    return text().toDouble() < other.text().toDouble();
}
