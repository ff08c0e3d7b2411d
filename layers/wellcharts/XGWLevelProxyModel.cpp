// The column orders of the level data table's rows.
#include "layers/wellcharts/XGWLevelProxyModel.h"

#include "layers/wellcharts/GWLevelModel.h"

// Each pair gives a GWLevelModel column and how its cells compare when sorting, so record ids 2
// and 10 sort as numbers; columns not listed keep Order::Proxy.
XGWLevelProxyModel::XGWLevelProxyModel(QObject* parent)
    : WellRecordProxyModel(
        {
          { GWLevelModel::DateTimeColumn, Order::Value },
          { GWLevelModel::ElevationColumn, Order::Value },
          { GWLevelModel::DepthColumn, Order::Value },
          { GWLevelModel::DataProviderColumn, Order::Text },
          { GWLevelModel::DataTrackingColumn, Order::Number },
          { GWLevelModel::RecordIdColumn, Order::Number }
        },
        Order::Proxy, parent)
{
}
