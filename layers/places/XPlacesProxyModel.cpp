// The places table's sort proxy.
#include "layers/places/XPlacesProxyModel.h"

XPlacesProxyModel::XPlacesProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
}
