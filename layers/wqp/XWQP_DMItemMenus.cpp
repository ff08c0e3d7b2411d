// The Water Quality Portal data-map item's menu actions: the shapefile
// export, "Zoom to", and the legend rows (one per value class).
#include "layers/wqp/XWQP_DMItem.h"

#include "app/GAppData.h"
#include "framework/SiteExtent.h"
#include "layers/wqp/VWQP_DM.h"
#include "layers/wqp/WQP_DMShapefileExport.h"
#include "layers/wqp/XWQP_DMSymbolCheckListItem.h"
#include "layers/wqp/ZWQP_DM.h"

void XWQP_DMItem::ExportToShapefile()
{
    if (m_WQPData)
        WQP_DMShapefileExport::exportShapefile(*m_WQPData);
}

void XWQP_DMItem::ZoomToAllDMs()
{
    if (!g_AppData || !m_WQPData)
        return;
    g_AppData->m_Modified = true;
    SiteExtent extent;
    for (const DataMappingRecord& record : qAsConst(m_WQPData->m_MapRecords))
        extent.add(record.m_X, record.m_Y);
    extent.flyTo();
}

const ClassificationParameters* XWQP_DMItem::legendClasses()
{
    return m_WQPData ? &m_WQPData->m_Classification : nullptr;
}

XClassCheckListItem* XWQP_DMItem::makeLegendRow(int classIndex, const QString& text)
{
    return new XWQP_DMSymbolCheckListItem(classIndex, this, text);
}
