// The NWIS stream-flow data table's sorting.
#include "layers/nwis/NWISFlowProxyModel.h"

NWISFlowProxyModel::NWISFlowProxyModel(QObject* parent)
    : NWISSeriesProxyModel(parent)
{
}
