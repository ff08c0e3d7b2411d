// Column-aware comparison of a well viewer's data table rows.
#include "layers/wellcharts/WellRecordProxyModel.h"

#include <utility>

// The column map is moved in; columns absent from it use otherColumns.
WellRecordProxyModel::WellRecordProxyModel(QHash<int, Order> columnOrders, Order otherColumns, QObject* parent)
    : QSortFilterProxyModel(parent)
    , m_ColumnOrders(std::move(columnOrders))
    , m_OtherColumns(otherColumns)
{
}

bool WellRecordProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QAbstractItemModel* source = sourceModel();
    // The order is chosen by the left index's column, which the right index shares when sorting by
    // one column.
    switch (m_ColumnOrders.value(left.column(), m_OtherColumns)) {
    case Order::Value:
        // Non-numeric data converts to 0 and sorts as 0.
        return source->data(left, Qt::EditRole).toDouble() < source->data(right, Qt::EditRole).toDouble();
    case Order::Text:
        return source->data(left, Qt::DisplayRole).toString() < source->data(right, Qt::DisplayRole).toString();
    case Order::Number:
        // toInt takes whole numbers only: "2" sorts before "10", while "2.5" becomes 0.
        return source->data(left, Qt::DisplayRole).toInt() < source->data(right, Qt::DisplayRole).toInt();
    case Order::Proxy:
        break;
    }
    return QSortFilterProxyModel::lessThan(left, right);
}
