// Column-aware comparison of the climate data table's rows.
#include "layers/weather/CDTimeSeriesProxyModel.h"

#include "layers/weather/CDTimeSeriesModel.h"

CDTimeSeriesProxyModel::CDTimeSeriesProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

// EditRole data is compared as numbers so that, for example, 10 sorts after 9. Dates are compared
// as their millisecond counts, values as doubles and tracking ids as ints. The flag columns keep
// the default comparison.
bool CDTimeSeriesProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QAbstractItemModel* source = sourceModel();
    switch (left.column()) {
    case CDTimeSeriesModel::DateTimeColumn:
    case CDTimeSeriesModel::ValueColumn:
        return source->data(left, Qt::EditRole).toDouble() < source->data(right, Qt::EditRole).toDouble();
    case CDTimeSeriesModel::DataTrackingColumn:
        return source->data(left, Qt::EditRole).toInt() < source->data(right, Qt::EditRole).toInt();
    default:
        return QSortFilterProxyModel::lessThan(left, right);
    }
}
