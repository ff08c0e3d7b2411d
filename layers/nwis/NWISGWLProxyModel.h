#pragma once

#include "layers/nwis/NWISSeriesProxyModel.h"

// The sort order of the NWIS groundwater-level data table (see NWISSeriesProxyModel).
class NWISGWLProxyModel : public NWISSeriesProxyModel
{
    Q_OBJECT
public:
    explicit NWISGWLProxyModel(QObject* parent = nullptr);
};
