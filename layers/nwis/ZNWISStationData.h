#pragma once

#include "layers/nwis/ZNWISData.h"

// The data object of an NWIS layer of USGS stream-flow stations (type key "NWISSWSTATION").
class ZNWISStationData : public ZNWISData
{
public:
    // The type strings, the site kind and the chart's titles and symbol
    // size of this kind of layer.
    ZNWISStationData();
    ~ZNWISStationData() override;
};
