/*
 * Sort proxy that re-sorts whenever the source rows change.
 */
#include "framework/XAttributeTableProxyModel.h"

XAttributeTableProxyModel::XAttributeTableProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
}
