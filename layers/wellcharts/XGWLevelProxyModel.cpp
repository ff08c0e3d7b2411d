// Column-aware comparison of the level data table's rows.
#include "layers/wellcharts/XGWLevelProxyModel.h"

#include "layers/wellcharts/GWLevelModel.h"

XGWLevelProxyModel::XGWLevelProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

bool XGWLevelProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QAbstractItemModel* source = sourceModel();
    switch (left.column()) {
    case GWLevelModel::DateTimeColumn:
    case GWLevelModel::ElevationColumn:
    case GWLevelModel::DepthColumn:
        return source->data(left, Qt::EditRole).toDouble() < source->data(right, Qt::EditRole).toDouble();
    case GWLevelModel::DataProviderColumn:
        return source->data(left, Qt::DisplayRole).toString() < source->data(right, Qt::DisplayRole).toString();
    case GWLevelModel::DataTrackingColumn:
    case GWLevelModel::RecordIdColumn:
        return source->data(left, Qt::DisplayRole).toInt() < source->data(right, Qt::DisplayRole).toInt();
    default:
        return QSortFilterProxyModel::lessThan(left, right);
    }
}
