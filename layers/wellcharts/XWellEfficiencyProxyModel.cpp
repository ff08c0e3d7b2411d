// Column-aware comparison of the efficiency data table's rows.
#include "layers/wellcharts/XWellEfficiencyProxyModel.h"

#include "layers/wellcharts/WellEfficiencyModel.h"

XWellEfficiencyProxyModel::XWellEfficiencyProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

bool XWellEfficiencyProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QAbstractItemModel* source = sourceModel();
    switch (left.column()) {
    case WellEfficiencyModel::DataTrackingColumn:
    case WellEfficiencyModel::RecordIdColumn:
        return source->data(left, Qt::DisplayRole).toInt() < source->data(right, Qt::DisplayRole).toInt();
    case WellEfficiencyModel::DubiousColumn:
    case WellEfficiencyModel::CommentsColumn:
        return QSortFilterProxyModel::lessThan(left, right);
    default:
        return source->data(left, Qt::EditRole).toDouble() < source->data(right, Qt::EditRole).toDouble();
    }
}
