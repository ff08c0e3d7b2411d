// Column-aware comparison of the rows of the NWIS series data tables.
#include "layers/nwis/NWISSeriesProxyModel.h"

#include "layers/nwis/NWISSeriesModel.h"

NWISSeriesProxyModel::NWISSeriesProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

bool NWISSeriesProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // Time and value cells compare by their edit-role data read as doubles; data that does not
    // convert reads as 0, so it sorts with zeros. Other columns keep the proxy's own comparison.
    switch (left.column()) {
    case NWISSeriesModel::DateTimeColumn:
    case NWISSeriesModel::ValueColumn:
        return sourceModel()->data(left, Qt::EditRole).toDouble() < sourceModel()->data(right, Qt::EditRole).toDouble();
    default:
        return QSortFilterProxyModel::lessThan(left, right);
    }
}
