// Column-aware comparison of the GeoTracker groundwater-level data table's rows.
#include "layers/envsites/GTGWLProxyModel.h"

#include "layers/envsites/GTGWLModel.h"

GTGWLProxyModel::GTGWLProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

// Compares the source's EditRole values rather than the shown texts, so a column's type decides
// the order.
bool GTGWLProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QAbstractItemModel* source = sourceModel();
    switch (left.column()) {
    case GTGWLModel::DateColumn:
    case GTGWLModel::ElevationColumn:
    case GTGWLModel::DepthColumn:
    case GTGWLModel::GSElevationColumn:
    case GTGWLModel::RiserColumn:
    case GTGWLModel::SurveyDateColumn:
        // Dates and lengths compare as doubles, so 01/05/2021 sorts after 12/30/2020, which a text
        // comparison of "MM/dd/yyyy" would put first.
        return source->data(left, Qt::EditRole).toDouble() < source->data(right, Qt::EditRole).toDouble();
    case GTGWLModel::TrackingColumn:
        // Tracking ids compare as integers, so 10 comes after 9.
        return source->data(left, Qt::EditRole).toInt() < source->data(right, Qt::EditRole).toInt();
    default:
        // Activity and datum fall back to the proxy's own comparison.
        return QSortFilterProxyModel::lessThan(left, right);
    }
}
