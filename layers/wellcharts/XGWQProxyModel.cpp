// Column-aware comparison of the quality data table's rows.
#include "layers/wellcharts/XGWQProxyModel.h"

#include "layers/wellcharts/GWQModel.h"

XGWQProxyModel::XGWQProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

bool XGWQProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QAbstractItemModel* source = sourceModel();
    switch (left.column()) {
    case GWQModel::DateTimeColumn:
    case GWQModel::ResultColumn:
    case GWQModel::DetectionLimitColumn:
        return source->data(left, Qt::EditRole).toDouble() < source->data(right, Qt::EditRole).toDouble();
    case GWQModel::DataProviderColumn:
        return source->data(left, Qt::DisplayRole).toString() < source->data(right, Qt::DisplayRole).toString();
    case GWQModel::DataTrackingColumn:
    case GWQModel::RecordIdColumn:
        return source->data(left, Qt::DisplayRole).toInt() < source->data(right, Qt::DisplayRole).toInt();
    default:
        return QSortFilterProxyModel::lessThan(left, right);
    }
}
