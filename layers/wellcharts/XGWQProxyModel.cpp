// The column orders of the quality data table's rows.
#include "layers/wellcharts/XGWQProxyModel.h"

#include "layers/wellcharts/GWQModel.h"

// Lists six columns that get their own comparison. Order::Proxy is passed as the order for the
// rest of the table.
XGWQProxyModel::XGWQProxyModel(QObject* parent)
    : WellRecordProxyModel(
        {
          { GWQModel::DateTimeColumn, Order::Value },
          { GWQModel::ResultColumn, Order::Value },
          { GWQModel::DetectionLimitColumn, Order::Value },
          { GWQModel::DataProviderColumn, Order::Text },
          { GWQModel::DataTrackingColumn, Order::Number },
          { GWQModel::RecordIdColumn, Order::Number }
        },
        Order::Proxy, parent)
{
}
