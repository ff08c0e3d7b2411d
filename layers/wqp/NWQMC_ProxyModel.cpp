// The Water Quality Portal result table's sort order.
#include "layers/wqp/NWQMC_ProxyModel.h"

#include "layers/wqp/NWQMC_Model.h"

NWQMC_ProxyModel::NWQMC_ProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

bool NWQMC_ProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    switch (left.column()) {
    case NWQMC_Model::ElapsedSecondsColumn:
    case NWQMC_Model::ValueColumn:
        // Compared as numbers: as text "10" would sort before "9".
        return left.data(Qt::EditRole).toDouble() < right.data(Qt::EditRole).toDouble();
    case NWQMC_Model::DateTimeColumn: {
        // Date text starts with the month, so "12/01/2014" would sort after "01/05/2015". The
        // elapsed seconds of the two rows decide instead.
        const QModelIndex l = left.sibling(left.row(), NWQMC_Model::ElapsedSecondsColumn);
        const QModelIndex r = right.sibling(right.row(), NWQMC_Model::ElapsedSecondsColumn);
        return l.data(Qt::EditRole).toDouble() < r.data(Qt::EditRole).toDouble();
    }
    default:
        // All text columns use the base class comparison.
        return QSortFilterProxyModel::lessThan(left, right);
    }
}
