// Column-aware comparison of the Piper sample tables' rows.
#include "layers/wellcharts/GWPiperProxyModel.h"

#include "layers/wellcharts/GWPiperModel.h"

GWPiperProxyModel::GWPiperProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

bool GWPiperProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // Only the left index's column is checked. Sample ids and comments use the base comparison;
    // every other column compares its edit-role value as a double, so dates and concentrations
    // sort numerically, and a value that does not convert counts as 0.
    if (left.column() == GWPiperModel::SampleIdColumn || left.column() == GWPiperModel::CommentsColumn)
        return QSortFilterProxyModel::lessThan(left, right);
    const QAbstractItemModel* source = sourceModel();
    return source->data(left, Qt::EditRole).toDouble() < source->data(right, Qt::EditRole).toDouble();
}
