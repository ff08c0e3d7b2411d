// Column-aware comparison of the GeoTracker water-quality data table's rows.
#include "layers/envsites/GTGWQProxyModel.h"

#include "layers/envsites/GTGWQModel.h"

GTGWQProxyModel::GTGWQProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

bool GTGWQProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // Only the date and result columns are compared by number; qualifier, unit, method and
    // tracking id sort as the proxy sorts them.
    switch (left.column()) {
    case GTGWQModel::DateColumn:
    case GTGWQModel::ResultColumn: {
        const QAbstractItemModel* source = sourceModel();
        // Compares EditRole values as doubles, so a result of 10 sorts after 9.
        return source->data(left, Qt::EditRole).toDouble() < source->data(right, Qt::EditRole).toDouble();
    }
    default:
        return QSortFilterProxyModel::lessThan(left, right);
    }
}
