// Column-aware comparison of the NWIS groundwater-level data table's rows.
#include "layers/nwis/NWISGWLProxyModel.h"

#include "layers/nwis/NWISGWLModel.h"

NWISGWLProxyModel::NWISGWLProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

bool NWISGWLProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    switch (left.column()) {
    case NWISGWLModel::DateTimeColumn:
    case NWISGWLModel::ValueColumn:
        return sourceModel()->data(left, Qt::EditRole).toDouble() < sourceModel()->data(right, Qt::EditRole).toDouble();
    default:
        return QSortFilterProxyModel::lessThan(left, right);
    }
}
