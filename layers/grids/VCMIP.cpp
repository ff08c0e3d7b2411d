// The CMIP visual: the gridded map's visual over a ZCMIP.
#include "layers/grids/VCMIP.h"

#include "layers/grids/XRMItem.h"
#include "layers/grids/ZCMIP.h"

VCMIP::VCMIP(XRMItem* item, ZCMIP* data)
    : VRM(item, data)
{
}

VCMIP::~VCMIP() = default;
