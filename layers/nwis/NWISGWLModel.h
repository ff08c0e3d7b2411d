#pragma once

#include "layers/nwis/NWISSeriesModel.h"

// The "Data" table of the NWIS groundwater-level viewer: the levels, in feet or, for a metric user, metres (see NWISSeriesModel).
class NWISGWLModel : public NWISSeriesModel
{
    Q_OBJECT
public:
    explicit NWISGWLModel(QObject* parent = nullptr);
};
