// The gridded-map layer item's menu and its actions: showing or hiding every value class, the
// text export, "Zoom to", and the legend rows (one per value class).
#include "layers/grids/XRMItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "framework/LegendSwatch.h"
#include "framework/MenuEntry.h"
#include "framework/TreeReactionPause.h"
#include "framework/XObjectList.h"
#include "layers/grids/MapBoxFlight.h"
#include "layers/grids/VRM.h"
#include "layers/grids/XRMSymbolCheckListItem.h"
#include "layers/grids/ZRM.h"

#include <QCursor>
#include <QMenu>

void XRMItem::contextMenu()
{
    QMenu menu;
    MenuEntry::add(&menu, ":/images/show.png", tr("Show All Items"), this, &XRMItem::showAllItems);
    MenuEntry::add(&menu, ":/images/hide.png", tr("Hide All Items"), this, &XRMItem::hideAllItems);
    menu.addSeparator();
    MenuEntry::add(&menu, ":/images/export.png", tr("Export Data"), this, &XRMItem::ExportData);
    menu.addSeparator();
    MenuEntry::add(&menu, ":/images/goto.png", tr("Zoom to"), this, &XRMItem::ZoomTo);
    menu.addSeparator();
    if (XObjectList* tree = g_AppData ? g_AppData->m_ObjectList : nullptr)
        MenuEntry::add(&menu, ":/images/remove.png", tr("Remove Item"), tree, &XObjectList::removeObject);
    menu.addSeparator();
    MenuEntry::addMoves(&menu, this);
    menu.exec(QCursor::pos());
}

void XRMItem::ZoomTo()
{
    if (!g_AppData || !m_RMData)
        return;
    g_AppData->m_Modified = true;
    const double* e = m_RMData->m_Extents;
    MapBoxFlight::flyTo(e[0], e[1], e[4], e[5]);
}

void XRMItem::ExportData()
{
    if (m_RMData)
        m_RMData->exportText(QString(), true);
}

void XRMItem::setAllClassRows(bool checked)
{
    XClassCheckListItem::setAllRows(this, checked);
    Redraw(true);
    UpdateOnMapLegend();
}

void XRMItem::showAllItems()
{
    setAllClassRows(true);
}

void XRMItem::hideAllItems()
{
    XUtility::releasePick(m_RMVisual, true);
    setAllClassRows(false);
}

void XRMItem::legendPixmap()
{
    TreeReactionPause pause(treeWidget());
    deleteChildren();
    if (!m_RMData)
        return;
    const QMultiMap<double, QColor> breaks = m_RMData->activeClassification()->m_ClassColors;
    const QList<double> values = breaks.keys();
    const QList<QColor> colors = breaks.values();
    for (int i = 0; i + 1 < values.size(); ++i) {
        const QPixmap icon = LegendSwatch::square(colors.at(i));
        double lower = values.at(i);
        double upper = values.at(i + 1);
        int unit = m_RMData->m_GridData.unitID;
        QString label;
        m_RMData->toDisplayUnit(lower, unit, label);
        unit = m_RMData->m_GridData.unitID;
        m_RMData->toDisplayUnit(upper, unit, label);
        const QString text = QStringLiteral(" ") + QString::number(lower, 'g', 6) + QStringLiteral(" to ")
            + QString::number(upper, 'g', 6);
        auto* row = new XRMSymbolCheckListItem(i, this, text);
        row->setData(0, Qt::DecorationRole, icon);
        row->syncCheckState();
        row->m_Armed = true;
    }
}
