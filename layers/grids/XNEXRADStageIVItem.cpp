// The NEXRAD Stage IV tree item: creation and restore with the NEXRAD data object and visual, the
// zoom to the area box and the report export.
#include "layers/grids/XNEXRADStageIVItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "layers/grids/MapBoxFlight.h"
#include "layers/grids/VNEXRADStageIV.h"
#include "layers/grids/ZNEXRADStageIV.h"

namespace {

VRM* makeNexradVisual(XRMItem* item, ZRM* data)
{
    return new VNEXRADStageIV(item, static_cast<ZNEXRADStageIV*>(data));
}

} // namespace

XNEXRADStageIVItem::XNEXRADStageIVItem(XRMFolder* folder, ZNEXRADStageIV* data, const QString& name)
    : XRMItem(folder, name, BareItem())
    , m_NexradData(data)
{
    createLayer(folder, data, &makeNexradVisual);
}

XNEXRADStageIVItem::XNEXRADStageIVItem(XRMFolder* folder, QDataStream& in, const QString& name)
    : XRMItem(folder, name, BareItem())
    , m_NexradData(new ZNEXRADStageIV)
{
    restoreLayer(folder, m_NexradData, in, name, &makeNexradVisual);
}

void XNEXRADStageIVItem::ZoomTo()
{
    if (!g_AppData || !m_NexradData)
        return;
    g_AppData->m_Modified = true;
    const ZNEXRADStageIV& d = *m_NexradData;
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    if (XUtility::geodeticToMercator(d.m_AreaYMin, d.m_AreaXMin, QStringLiteral("WGE"), &x0, &y0,
                                     QStringLiteral("WGE"))
            != 0
        || XUtility::geodeticToMercator(d.m_AreaYMax, d.m_AreaXMax, QStringLiteral("WGE"), &x1, &y1,
                                        QStringLiteral("WGE"))
            != 0)
        return;
    MapBoxFlight::flyTo(x0, y0, x1, y1);
}

void XNEXRADStageIVItem::ExportData()
{
    if (m_NexradData)
        m_NexradData->ExportTSV();
}
