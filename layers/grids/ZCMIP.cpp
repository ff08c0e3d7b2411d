// The CMIP climate-projection data object: its defaults and its download, which is the square
// grids' download with the CMIP grid-type query and operation.
#include "layers/grids/ZCMIP.h"

#include "charts/XEnum.h"

ZCMIP::ZCMIP()
{
    m_SubKind = QStringLiteral("ZCMIP");
    m_Version = QLatin1String(ClassVersion);
    m_HasData = true;
    m_Interval = XEnum::Daily;
}

ZCMIP::~ZCMIP() = default;

bool ZCMIP::Retrieve()
{
    return retrieveSquareGrid(GridFamily::CMIP);
}
