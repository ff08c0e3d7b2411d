#include "layers/grids/XGridLayerItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "framework/ClassificationParameters.h"
#include "framework/LegendSwatch.h"
#include "framework/MenuEntry.h"
#include "framework/TreeReactionPause.h"
#include "framework/VObject.h"
#include "framework/XClassCheckListItem.h"
#include "framework/XObjectList.h"
#include "framework/XPropertyTableWidget.h"
#include "framework/ZObjectData.h"

#include <QColor>
#include <QCursor>
#include <QList>
#include <QMenu>
#include <QMultiMap>
#include <QPixmap>

XGridLayerItem::XGridLayerItem(XItem* folder, const QString& name)
    : XObjectItem(folder, name)
{
    if (g_AppData)
        g_AppData->m_Modified = true;
}

void XGridLayerItem::showNewLayer()
{
    m_Created = true;
    m_Data->m_Drawn = true;
    m_Data->m_ItemExpanded = true;
    m_Data->m_ItemChecked = true;
    setChecked(true, false);
    finishLayer();
    Redraw(false);
}

void XGridLayerItem::showRestoredLayer()
{
    m_Created = true;
    // The tree reports check changes while the node is set up: the stored state is kept apart.
    const bool checked = m_Data->m_ItemChecked;
    setChecked(checked, false);
    finishLayer();
    if (m_Data->m_Legend.m_Visible)
        CreateOnMapLegend();
}

void XGridLayerItem::finishLayer()
{
    createTables();
    const bool expanded = m_Data->m_ItemExpanded;
    legendPixmap();
    XItem::setExpanded(expanded);
    if (g_AppData && g_AppData->m_FollowTimeSteps)
        g_AppData->m_FollowTimeSteps(this, [this](QDate start, QDate end) { ViewMenuDateChanged(start, end); });
}

void XGridLayerItem::releaseLayer()
{
    if (m_Visual) {
        XUtility::releasePick(m_Visual, false);
        m_Visual->removeFromRenderer(g_AppData ? g_AppData->m_Renderer : nullptr, false);
    }
    releaseTables();
    delete m_Visual;
    m_Visual = nullptr;
    delete m_Data;
    m_Data = nullptr;
}

void XGridLayerItem::Show(bool render)
{
    Q_UNUSED(render);
    if (!isCheckedUpToRoot() || !m_Visual || m_Data->m_Drawn)
        return;
    Redraw(true);
    m_Data->m_Drawn = true;
    XObjectItem::Show(true);
}

void XGridLayerItem::Hide(bool render)
{
    if (!m_Visual || !m_Data->m_Drawn || !g_AppData)
        return;
    m_Visual->removeFromRenderer(g_AppData->m_Renderer, render);
    XUtility::releasePick(m_Visual, true);
    XObjectItem::Hide(true);
    m_Data->m_Drawn = false;
}

void XGridLayerItem::FeaturePicked(const QString& recordNumber, int a)
{
    Q_UNUSED(a);
    XObjectItem::FeaturePicked(QString(), -1);
    if (!g_AppData)
        return;
    g_AppData->m_SelectedFeatureID = recordNumber;
    if (auto* table = qobject_cast<XPropertyTableWidget*>(m_PropertyTable))
        table->showFeature(recordNumber);
    g_AppData->m_SelectedItem = m_Visual;
    XUtility::clearHighlight(true);
    m_PickedID = recordNumber;
}

void XGridLayerItem::legendPixmap()
{
    TreeReactionPause pause(treeWidget());
    deleteChildren();
    const ClassificationParameters* classes = legendClasses();
    if (!classes)
        return;
    const QMultiMap<double, QColor> breaks = classes->m_ClassColors;
    const QList<double> values = breaks.keys();
    const QList<QColor> colors = breaks.values();
    for (int i = 0; i + 1 < values.size(); ++i) {
        const QPixmap swatch = LegendSwatch::square(colors.at(i));
        const double lower = legendValue(values.at(i));
        const double upper = legendValue(values.at(i + 1));
        const QString text = QStringLiteral(" ") + QString::number(lower, 'g', 6) + QStringLiteral(" to ")
            + QString::number(upper, 'g', 6);
        XClassCheckListItem* row = makeLegendRow(i, text);
        row->setData(0, Qt::DecorationRole, swatch);
        row->syncCheckState();
        row->m_Armed = true;
    }
}

double XGridLayerItem::legendValue(double value)
{
    return value;
}

void XGridLayerItem::setAllClassRows(bool checked)
{
    XClassCheckListItem::setAllRows(this, checked);
    Redraw(true);
    UpdateOnMapLegend();
}

void XGridLayerItem::showAllItems()
{
    setAllClassRows(true);
}

void XGridLayerItem::hideAllItems()
{
    XUtility::releasePick(m_Visual, true);
    setAllClassRows(false);
}

void XGridLayerItem::contextMenu()
{
    QMenu menu;
    MenuEntry::add(&menu, ":/images/show.png", tr("Show All Items"), this, &XGridLayerItem::showAllItems);
    MenuEntry::add(&menu, ":/images/hide.png", tr("Hide All Items"), this, &XGridLayerItem::hideAllItems);
    menu.addSeparator();
    MenuEntry::add(&menu, ":/images/export.png", tr("Export Data"), this, &XGridLayerItem::ExportData);
    menu.addSeparator();
    MenuEntry::add(&menu, ":/images/goto.png", tr("Zoom to"), this, &XGridLayerItem::ZoomTo);
    menu.addSeparator();
    addLayerEntries(&menu);
    if (XObjectList* tree = g_AppData ? g_AppData->m_ObjectList : nullptr)
        MenuEntry::add(&menu, ":/images/remove.png", tr("Remove Item"), tree, &XObjectList::removeObject);
    menu.addSeparator();
    MenuEntry::addMoves(&menu, this);
    menu.exec(QCursor::pos());
}

void XGridLayerItem::addLayerEntries(QMenu* menu)
{
    Q_UNUSED(menu);
}
