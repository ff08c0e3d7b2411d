// Column-aware comparison of the flow data table's rows.
#include "layers/surfacewater/XQVFlowProxyModel.h"

#include "layers/surfacewater/QVFlowModel.h"

XQVFlowProxyModel::XQVFlowProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

bool XQVFlowProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QAbstractItemModel* source = sourceModel();
    // Only the left index's column is read, since both indices of a sort compare cells of the same
    // column.
    switch (left.column()) {
    case QVFlowModel::DateTimeColumn:
    case QVFlowModel::FlowColumn:
        // Dates and rates compare their edit values as doubles.
        return source->data(left, Qt::EditRole).toDouble() < source->data(right, Qt::EditRole).toDouble();
    case QVFlowModel::DocNoColumn:
    case QVFlowModel::DataTrackingColumn:
    case QVFlowModel::FlowIdColumn:
        // Id columns compare their display text as integers, so 9 sorts before 10, and text that
        // is no number counts as 0.
        return source->data(left, Qt::DisplayRole).toInt() < source->data(right, Qt::DisplayRole).toInt();
    default:
        return QSortFilterProxyModel::lessThan(left, right);
    }
}
