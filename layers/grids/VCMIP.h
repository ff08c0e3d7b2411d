#pragma once

#include "layers/grids/VRM.h"

class XRMItem;
class ZCMIP;

// The map visual of a CMIP climate-projection map: the square grid's cells, grid lines and picked
// cell, drawn as every gridded map draws them.
class VCMIP : public VRM
{
public:
    VCMIP(XRMItem* item, ZCMIP* data);
    ~VCMIP() override;
};
