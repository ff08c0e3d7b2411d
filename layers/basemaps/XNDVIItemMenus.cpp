// The vegetation-index layer item's menu and its actions: showing or hiding every colour class,
// the report, "Zoom to", "Modify..." through the scene dialog, and the legend rows.
#include "layers/basemaps/XNDVIItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "framework/LegendSwatch.h"
#include "framework/MenuEntry.h"
#include "framework/TreeReactionPause.h"
#include "framework/XObjectList.h"
#include "layers/basemaps/LandsatDialog.h"
#include "layers/basemaps/VNDVI.h"
#include "layers/basemaps/XNDVISymbolCheckListItem.h"
#include "layers/basemaps/ZNDVI.h"

#include <QCursor>
#include <QMenu>


void XNDVIItem::contextMenu()
{
    QMenu menu;
    MenuEntry::add(&menu, ":/images/show.png", tr("Show All Items"), this, &XNDVIItem::showAllItems);
    MenuEntry::add(&menu, ":/images/hide.png", tr("Hide All Items"), this, &XNDVIItem::hideAllItems);
    menu.addSeparator();
    MenuEntry::add(&menu, ":/images/export.png", tr("Export Data"), this, &XNDVIItem::ExportData);
    menu.addSeparator();
    MenuEntry::add(&menu, ":/images/goto.png", tr("Zoom to"), this, &XNDVIItem::ZoomTo);
    menu.addSeparator();
    MenuEntry::add(&menu, ":/images/edit.png", tr("Modify..."), this, &XNDVIItem::Modify);
    menu.addSeparator();
    if (XObjectList* tree = g_AppData ? g_AppData->m_ObjectList : nullptr)
        MenuEntry::add(&menu, ":/images/remove.png", tr("Remove Item"), tree, &XObjectList::removeObject);
    menu.addSeparator();
    MenuEntry::addMoves(&menu, this);
    menu.exec(QCursor::pos());
}

void XNDVIItem::ZoomTo()
{
    if (!g_AppData || !m_ndviData)
        return;
    g_AppData->m_Modified = true;
    const double* e = m_ndviData->m_Extents;
    const double extent[4] = { e[0], e[2], e[1], e[3] };
    flyToSiteExtent(extent);
}

void XNDVIItem::Modify()
{
    if (!m_ndviData)
        return;
    LandsatDialog::Handle dialog = LandsatDialog::create();
    dialog->setParameters(m_ndviData);
    dialog->setModal(false);
    dialog->show();
    if (dialog->exec() != QDialog::Accepted)
        return;
    bool cursor = XUtility::setWaitCursor();
    dialog->getParameters(m_ndviData);
    if (m_ndviData->Retrieve()) {
        if (g_AppData)
            m_ndviData->aggregateTimeStep(g_AppData->m_StartDate, g_AppData->m_EndDate);
        legendPixmap();
        Redraw(true);
        UpdateOnMapLegend();
        // The layer's own last cell: another layer's pick is no cell of this grid.
        FeaturePicked(m_currentFeatureID, 0);
    }
    XUtility::restoreCursor(cursor);
}

void XNDVIItem::ExportData()
{
    if (m_ndviData)
        m_ndviData->ExportTSV();
}

void XNDVIItem::setAllClassRows(bool checked)
{
    XClassCheckListItem::setAllRows(this, checked);
    Redraw(true);
    UpdateOnMapLegend();
}

void XNDVIItem::showAllItems()
{
    setAllClassRows(true);
}

void XNDVIItem::hideAllItems()
{
    XUtility::releasePick(m_ndviVisual, true);
    setAllClassRows(false);
}

void XNDVIItem::legendPixmap()
{
    TreeReactionPause pause(treeWidget());
    deleteChildren();
    const ClassificationParameters* classes = m_ndviData ? m_ndviData->currentClassification() : nullptr;
    if (!classes)
        return;
    const QMultiMap<double, QColor> breaks = classes->m_ClassColors;
    const QList<double> values = breaks.keys();
    const QList<QColor> colors = breaks.values();
    for (int i = 0; i + 1 < values.size(); ++i) {
        const QPixmap swatch = LegendSwatch::square(colors.at(i));
        const QString text = QStringLiteral(" ") + QString::number(values.at(i), 'g', 6) + QStringLiteral(" to ")
            + QString::number(values.at(i + 1), 'g', 6);
        auto* row = new XNDVISymbolCheckListItem(i, this, text);
        row->setData(0, Qt::DecorationRole, swatch);
        row->syncCheckState();
        row->m_Armed = true;
    }
}
