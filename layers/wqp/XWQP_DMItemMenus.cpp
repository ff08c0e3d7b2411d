// The Water Quality Portal data-map item's menu and its actions: the
// tab-separated and shapefile exports, "Zoom to", and the legend rows (one
// per value class).
#include "layers/wqp/XWQP_DMItem.h"

#include "app/GAppData.h"
#include "framework/LegendSwatch.h"
#include "framework/MenuEntry.h"
#include "framework/SiteExtent.h"
#include "framework/TreeReactionPause.h"
#include "framework/XObjectList.h"
#include "layers/wqp/VWQP_DM.h"
#include "layers/wqp/WQP_DMShapefileExport.h"
#include "layers/wqp/XWQP_DMSymbolCheckListItem.h"
#include "layers/wqp/ZWQP_DM.h"

#include <QCursor>
#include <QMenu>

void XWQP_DMItem::contextMenu()
{
    QMenu menu;
    MenuEntry::add(&menu, ":/images/show.png", tr("Show All Items"), this, &XWQP_DMItem::showAllItems);
    MenuEntry::add(&menu, ":/images/hide.png", tr("Hide All Items"), this, &XWQP_DMItem::hideAllItems);
    menu.addSeparator();
    MenuEntry::add(&menu, ":/images/export.png", tr("Export Data"), this, &XWQP_DMItem::ExportData);
    MenuEntry::add(&menu, ":/images/export.png", tr("Export to Shapefile"), this, &XWQP_DMItem::ExportToShapefile);
    menu.addSeparator();
    MenuEntry::add(&menu, ":/images/goto.png", tr("Zoom to"), this, &XWQP_DMItem::ZoomToAllDMs);
    menu.addSeparator();
    if (XObjectList* tree = g_AppData ? g_AppData->m_ObjectList : nullptr)
        MenuEntry::add(&menu, ":/images/remove.png", tr("Remove Item"), tree, &XObjectList::removeObject);
    menu.addSeparator();
    MenuEntry::addMoves(&menu, this);
    menu.exec(QCursor::pos());
}

void XWQP_DMItem::ExportData()
{
    if (m_WQPData)
        m_WQPData->ExportTSV();
}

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

void XWQP_DMItem::legendPixmap()
{
    TreeReactionPause pause(treeWidget());
    deleteChildren();
    if (!m_WQPData)
        return;
    const QMultiMap<double, QColor>& breaks = m_WQPData->m_Classification.m_ClassColors;
    const QList<double> values = breaks.keys();
    const QList<QColor> colours = breaks.values();
    for (int i = 0; i + 1 < values.size(); ++i) {
        const QString caption = QStringLiteral(" ") + QString::number(values.at(i), 'g', 6) + QStringLiteral(" to ")
            + QString::number(values.at(i + 1), 'g', 6);
        auto* row = new XWQP_DMSymbolCheckListItem(i, this, caption);
        row->setData(0, Qt::DecorationRole, LegendSwatch::square(colours.at(i)));
        row->syncCheckState();
        row->m_Armed = true;
    }
}
