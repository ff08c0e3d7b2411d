// Column-aware comparison of the surface-water quality data table's rows.
#include "layers/surfacewater/XQVSWQProxyModel.h"

#include "layers/surfacewater/QVSWQModel.h"

XQVSWQProxyModel::XQVSWQProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

bool XQVSWQProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QAbstractItemModel* source = sourceModel();
    // The choice rests on the left index's column alone, because both sides of a sort share one
    // column.
    switch (left.column()) {
    case QVSWQModel::DateTimeColumn:
    case QVSWQModel::ResultColumn:
    case QVSWQModel::DetectionLimitColumn:
        // Dates, results and detection limits compare their edit values as doubles.
        return source->data(left, Qt::EditRole).toDouble() < source->data(right, Qt::EditRole).toDouble();
    case QVSWQModel::DocNoColumn:
    case QVSWQModel::DataTrackingColumn:
    case QVSWQModel::SampleResultIdColumn:
        // Document numbers, tracking ids and sample result ids compare their display text as
        // integers, with text that is no number counted as 0.
        return source->data(left, Qt::DisplayRole).toInt() < source->data(right, Qt::DisplayRole).toInt();
    default:
        // Any other column is left to the proxy's own comparison.
        return QSortFilterProxyModel::lessThan(left, right);
    }
}
