// The CMIP tree item: creation and restore with the CMIP data object and visual.
#include "layers/grids/XCMIPItem.h"

#include "layers/grids/VCMIP.h"
#include "layers/grids/ZCMIP.h"

namespace {

VRM* makeCMIPVisual(XRMItem* item, ZRM* data)
{
    return new VCMIP(item, static_cast<ZCMIP*>(data));
}

} // namespace

XCMIPItem::XCMIPItem(XRMFolder* folder, ZCMIP* data, const QString& name)
    : XRMItem(folder, name, BareItem())
    , m_CMIPData(data)
{
    createLayer(folder, data, &makeCMIPVisual);
}

XCMIPItem::XCMIPItem(XRMFolder* folder, QDataStream& in, const QString& name)
    : XRMItem(folder, name, BareItem())
    , m_CMIPData(new ZCMIP)
{
    restoreLayer(folder, m_CMIPData, in, name, &makeCMIPVisual);
}
