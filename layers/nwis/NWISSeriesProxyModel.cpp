// The NWIS series data tables sort their times and values as numbers.
#include "layers/nwis/NWISSeriesProxyModel.h"

#include "layers/nwis/NWISSeriesModel.h"

NWISSeriesProxyModel::NWISSeriesProxyModel(QObject* parent)
    : NumericSortProxyModel({ { NWISSeriesModel::DateTimeColumn, NWISSeriesModel::DateTimeColumn },
                                { NWISSeriesModel::ValueColumn, NWISSeriesModel::ValueColumn } },
        parent)
{
}
