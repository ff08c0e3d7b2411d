// The vegetation-index layer item's menu entries and actions: the report, "Zoom to", "Modify..."
// through the scene dialog, and the classes and rows of its legend.
#include "layers/basemaps/XNDVIItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "framework/MenuEntry.h"
#include "layers/basemaps/LandsatDialog.h"
#include "layers/basemaps/VNDVI.h"
#include "layers/basemaps/XNDVISymbolCheckListItem.h"
#include "layers/basemaps/ZNDVI.h"

#include <QMenu>

void XNDVIItem::addLayerEntries(QMenu* menu)
{
    MenuEntry::add(menu, ":/images/edit.png", tr("Modify..."), this, &XNDVIItem::Modify);
    menu->addSeparator();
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

const ClassificationParameters* XNDVIItem::legendClasses()
{
    return m_ndviData ? m_ndviData->currentClassification() : nullptr;
}

XClassCheckListItem* XNDVIItem::makeLegendRow(int classIndex, const QString& text)
{
    return new XNDVISymbolCheckListItem(classIndex, this, text);
}
