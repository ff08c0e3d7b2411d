// The NWIS groundwater-level viewer's data table.
#include "layers/nwis/NWISGWLModel.h"

NWISGWLModel::NWISGWLModel(QObject* parent)
    : NWISSeriesModel(parent, NWISSeriesExport::Kind::GroundwaterLevel)
{
}
