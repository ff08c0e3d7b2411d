#pragma once

#include "layers/nwis/NWISSeriesModel.h"

// The "Data" table of the NWIS stream-flow viewer: the flows, in cubic feet per second or, for a metric user, cubic metres per second (see NWISSeriesModel).
class NWISFlowModel : public NWISSeriesModel
{
    Q_OBJECT
public:
    explicit NWISFlowModel(QObject* parent = nullptr);
};
