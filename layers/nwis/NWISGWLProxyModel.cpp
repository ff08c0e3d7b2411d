// The NWIS groundwater-level data table's sorting.
#include "layers/nwis/NWISGWLProxyModel.h"

NWISGWLProxyModel::NWISGWLProxyModel(QObject* parent)
    : NWISSeriesProxyModel(parent)
{
}
