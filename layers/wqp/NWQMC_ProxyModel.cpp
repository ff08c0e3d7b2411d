// The Water Quality Portal result table's sort order.
#include "layers/wqp/NWQMC_ProxyModel.h"

#include "layers/wqp/NWQMC_Model.h"

NWQMC_ProxyModel::NWQMC_ProxyModel(QObject* parent)
    : NumericSortProxyModel({ { NWQMC_Model::ElapsedSecondsColumn, NWQMC_Model::ElapsedSecondsColumn },
                                { NWQMC_Model::ValueColumn, NWQMC_Model::ValueColumn },
                                { NWQMC_Model::DateTimeColumn, NWQMC_Model::ElapsedSecondsColumn } },
        parent)
{
}
