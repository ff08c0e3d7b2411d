// The column orders of the efficiency data table's rows.
#include "layers/wellcharts/XWellEfficiencyProxyModel.h"

#include "layers/wellcharts/WellEfficiencyModel.h"

// Columns not in this list, such as dates and measured values, fall back to Order::Value, the
// second argument.
XWellEfficiencyProxyModel::XWellEfficiencyProxyModel(QObject* parent)
    : WellRecordProxyModel(
        {
          { WellEfficiencyModel::DataTrackingColumn, Order::Number },
          { WellEfficiencyModel::RecordIdColumn, Order::Number },
          { WellEfficiencyModel::DubiousColumn, Order::Proxy },
          { WellEfficiencyModel::CommentsColumn, Order::Proxy }
        },
        Order::Value, parent)
{
}
