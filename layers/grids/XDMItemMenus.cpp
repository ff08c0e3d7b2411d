// The data-map layer item's menu and its actions: the attribute table, the tab-separated and
// shapefile exports, "Zoom to", and the legend rows (one per value class).
#include "layers/grids/XDMItem.h"

#include "app/GAppData.h"
#include "framework/LegendSwatch.h"
#include "framework/MenuEntry.h"
#include "framework/TreeReactionPause.h"
#include "framework/XObjectList.h"
#include "layers/grids/DataMapShapefileExport.h"
#include "layers/grids/MapBoxFlight.h"
#include "layers/grids/VDM.h"
#include "layers/grids/XDMSymbolCheckListItem.h"
#include "layers/grids/ZDM.h"

#include <QCursor>
#include <QMenu>

#include <algorithm>
#include <cfloat>

void XDMItem::contextMenu()
{
    QMenu menu;
    const bool shown = isCheckedUpToRoot();
    MenuEntry::add(&menu, ":/images/show.png", tr("Show All Items"), this, &XDMItem::showAllItems);
    MenuEntry::add(&menu, ":/images/hide.png", tr("Hide All Items"), this, &XDMItem::hideAllItems);
    menu.addSeparator();
    MenuEntry::add(&menu, ":/images/table.png", tr("Open Attribute Table"), this, &XDMItem::OpenAttributeTableSlot,
        shown);
    MenuEntry::add(&menu, ":/images/export.png", tr("Export Data"), this, &XDMItem::ExportData);
    MenuEntry::add(&menu, ":/images/export.png", tr("Export to Shapefile"), this, &XDMItem::ExportToShapefile);
    menu.addSeparator();
    MenuEntry::add(&menu, ":/images/goto.png", tr("Zoom to"), this, &XDMItem::ZoomToAllDMs, shown);
    menu.addSeparator();
    if (XObjectList* tree = g_AppData ? g_AppData->m_ObjectList : nullptr)
        MenuEntry::add(&menu, ":/images/remove.png", tr("Remove Item"), tree, &XObjectList::removeObject);
    menu.addSeparator();
    MenuEntry::addMoves(&menu, this);
    menu.exec(QCursor::pos());
}

void XDMItem::ExportData()
{
    if (m_DMData)
        m_DMData->ExportTSV();
}

void XDMItem::ExportToShapefile()
{
    DataMapShapefileExport::FieldSet set;
    if (m_DMData && DataMapShapefileExport::fieldSetOf(m_DMData->m_DataType, set))
        DataMapShapefileExport::exportShapefile(*m_DMData, set);
}

void XDMItem::OpenAttributeTableSlot()
{
    if (!m_DMData)
        return;
    openAttributeTable(QStringLiteral("XDMItem::OpenAttributeTable"),
        tr("Scatter Map Attributes [") + m_DMData->m_Name + QStringLiteral("]"), m_PickedID);
}

void XDMItem::ZoomToAllDMs()
{
    if (!g_AppData || !m_DMData)
        return;
    g_AppData->m_Modified = true;
    if (m_DMData->m_Records.isEmpty())
        return;
    double xmin = DBL_MAX, ymin = DBL_MAX, xmax = -DBL_MAX, ymax = -DBL_MAX;
    for (const DataMappingRecord& record : m_DMData->m_Records) {
        xmin = std::min(xmin, record.m_X);
        xmax = std::max(xmax, record.m_X);
        ymin = std::min(ymin, record.m_Y);
        ymax = std::max(ymax, record.m_Y);
    }
    MapBoxFlight::flyTo(xmin, ymin, xmax, ymax);
}

QString XDMItem::classLabel(int dataType, double lower, double upper)
{
    // Quality, soil and soil-gas values at or below 0 are non-detects.
    const bool nonDetects = dataType != ZDM::Production && dataType != ZDM::LevelElevation
        && dataType != ZDM::LevelDepth;
    const QString low = nonDetects && lower <= 0.0 ? QStringLiteral("ND") : QString::number(lower, 'g', 6);
    const QString high = nonDetects && upper <= 0.0 ? QStringLiteral("ND") : QString::number(upper, 'g', 6);
    return QStringLiteral(" ") + low + QStringLiteral(" to ") + high;
}

void XDMItem::legendPixmap()
{
    TreeReactionPause pause(treeWidget());
    deleteChildren();
    if (!m_DMData)
        return;
    const QMultiMap<double, QColor>& breaks = m_DMData->currentClasses().m_ClassColors;
    const QList<double> values = breaks.keys();
    const QList<QColor> colors = breaks.values();
    for (int i = 0; i + 1 < values.size(); ++i) {
        const QPixmap icon = LegendSwatch::square(colors.at(i));
        auto* row = new XDMSymbolCheckListItem(i, this, classLabel(m_DMData->m_DataType, values.at(i), values.at(i + 1)));
        row->setData(0, Qt::DecorationRole, icon);
        row->syncCheckState();
        row->m_Armed = true;
    }
}
