// The column orders of the production data table's rows.
#include "layers/wellcharts/GWProductionProxyModel.h"

#include "layers/wellcharts/GWProductionModel.h"

// Each listed column is given its ordering kind; the dubious flag and comment columns get none
// here, and Order::Proxy is passed to the base after the list.
GWProductionProxyModel::GWProductionProxyModel(QObject* parent)
    : WellRecordProxyModel(
        {
          { GWProductionModel::StartColumn, Order::Value },
          { GWProductionModel::EndColumn, Order::Value },
          { GWProductionModel::VolumeColumn, Order::Value },
          { GWProductionModel::RateColumn, Order::Value },
          { GWProductionModel::MethodColumn, Order::Text },
          { GWProductionModel::DataProviderColumn, Order::Text },
          { GWProductionModel::DataTrackingColumn, Order::Number },
          { GWProductionModel::RecordIdColumn, Order::Number }
        },
        Order::Proxy, parent)
{
}
