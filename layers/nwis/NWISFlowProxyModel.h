#pragma once

#include "layers/nwis/NWISSeriesProxyModel.h"

// The sort order of the NWIS stream-flow data table (see NWISSeriesProxyModel).
class NWISFlowProxyModel : public NWISSeriesProxyModel
{
    Q_OBJECT
public:
    explicit NWISFlowProxyModel(QObject* parent = nullptr);
};
