// The NWIS stream-flow viewer's data table.
#include "layers/nwis/NWISFlowModel.h"

NWISFlowModel::NWISFlowModel(QObject* parent)
    : NWISSeriesModel(parent, NWISSeriesExport::Kind::StreamFlow)
{
}
