#pragma once

#include "layers/nwis/ZNWISData.h"

// The data object of an NWIS layer of USGS groundwater wells (type key "NWISWELL").
class ZNWISWellData : public ZNWISData
{
public:
    // The type strings, the site kind and the chart's titles and symbol
    // size of this kind of layer.
    ZNWISWellData();
    ~ZNWISWellData() override;
};
