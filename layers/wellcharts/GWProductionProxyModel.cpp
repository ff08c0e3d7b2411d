// Column-aware comparison of the production data table's rows.
#include "layers/wellcharts/GWProductionProxyModel.h"

#include "layers/wellcharts/GWProductionModel.h"

GWProductionProxyModel::GWProductionProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

bool GWProductionProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QAbstractItemModel* source = sourceModel();
    switch (left.column()) {
    case GWProductionModel::StartColumn:
    case GWProductionModel::EndColumn:
    case GWProductionModel::VolumeColumn:
    case GWProductionModel::RateColumn:
        return source->data(left, Qt::EditRole).toDouble() < source->data(right, Qt::EditRole).toDouble();
    case GWProductionModel::MethodColumn:
    case GWProductionModel::DataProviderColumn:
        return source->data(left, Qt::DisplayRole).toString() < source->data(right, Qt::DisplayRole).toString();
    case GWProductionModel::DataTrackingColumn:
    case GWProductionModel::RecordIdColumn:
        return source->data(left, Qt::DisplayRole).toInt() < source->data(right, Qt::DisplayRole).toInt();
    default:
        return QSortFilterProxyModel::lessThan(left, right);
    }
}
