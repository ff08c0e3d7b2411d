/*
 * Orders the library view's rows, comparing column 2 by its edit-role value as a 64-bit number.
 */
#include "charts/XLibraryProxyModel.h"

XLibraryProxyModel::XLibraryProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

bool XLibraryProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // Column 2 compares as numbers, so 900 sorts before 1200 where text order would put 1200
    // first.
    if (left.column() == 2)
        return sourceModel()->data(left, Qt::EditRole).toLongLong()
            < sourceModel()->data(right, Qt::EditRole).toLongLong();
    return QSortFilterProxyModel::lessThan(left, right);
}
