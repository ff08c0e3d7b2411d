// Sorting table columns by the numbers behind them.
#include "framework/NumericSortProxyModel.h"

NumericSortProxyModel::NumericSortProxyModel(const QHash<int, int>& keyColumns, QObject* parent)
    : QSortFilterProxyModel(parent)
    , m_KeyColumns(keyColumns)
{
}

bool NumericSortProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // A column without a key column falls back to the base comparison.
    const auto key = m_KeyColumns.constFind(left.column());
    if (key == m_KeyColumns.cend())
        return QSortFilterProxyModel::lessThan(left, right);
    // Both rows compare by the key column's edit-role value as a double; a value that does not
    // convert counts as 0.
    const double l = left.sibling(left.row(), key.value()).data(Qt::EditRole).toDouble();
    const double r = right.sibling(right.row(), key.value()).data(Qt::EditRole).toDouble();
    return l < r;
}
