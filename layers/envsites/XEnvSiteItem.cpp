// The shared life of an environmental-site layer item: creation and
// restore, visibility, activation and picks.
#include "layers/envsites/XEnvSiteItem.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "framework/AttributeTableDialog.h"
#include "framework/SiteCollection.h"
#include "framework/XObjectList.h"
#include "layers/envsites/VEnvSite.h"
#include "layers/envsites/XEnvSitePropertyTable.h"
#include "layers/envsites/XEnvSiteSymbolCheckListItem.h"
#include "layers/envsites/ZEnvSiteData.h"

#include <QDataStream>
#include <QPixmap>
#include <QTreeWidget>

// Every new item, created or restored, marks the project modified.
XEnvSiteItem::XEnvSiteItem(XItem* folder, const QString& text)
    : XSiteItem(folder, text)
    , m_Folder(folder)
{
    if (g_AppData)
        g_AppData->m_Modified = true;
}

XEnvSiteItem::~XEnvSiteItem()
{
    // Tear-down order: the layer comes off first, then the visual is deleted and its pointer
    // cleared, and last the data object goes back through SiteCollection.
    releaseSiteLayer();
    deleteSiteVisual();
    m_SiteVisual = nullptr;
    SiteCollection::release(this, m_SiteData);
}

bool XEnvSiteItem::buildVisual(bool keepUnfetched, bool fetched)
{
    // When fetched is set, the data object already downloaded while reading, so its retrieved flag
    // counts; otherwise Retrieve downloads now. A failed download still builds when keepUnfetched
    // is set and the failure was a fetch failure.
    const bool ok = fetched ? m_SiteData->retrieved : m_SiteData->Retrieve();
    if (!ok && !(keepUnfetched && m_SiteData->fetchFailed))
        return false;
    m_SiteVisual = createVisual();
    // m_Visual and m_SiteVisual point at the same object, so both the base and the family code
    // reach it.
    m_Visual = m_SiteVisual;
    setText(0, m_SiteData->m_Name);
    return m_SiteVisual->Build();
}

void XEnvSiteItem::createLayer(ZEnvSiteData* data, const QString& name)
{
    if (!data)
        return;
    m_SiteData = data;
    m_Data = data;
    data->m_Name = name;
    makeNameUnique();
    data->m_Item = this;
    // The wait cursor covers the download and the build, and is restored whether or not the build
    // worked.
    bool cursor = XUtility::setWaitCursor();
    if (buildVisual()) {
        m_Created = true;
        data->m_Drawn = true;
        data->m_ItemExpanded = true;
        data->m_ItemChecked = true;
        if (g_AppData)
            m_SiteVisual->addToRenderer(g_AppData->m_Renderer, true);
        setChecked(true, false);
        createTables();
        legendPixmap();
        XItem::setExpanded(data->m_ItemExpanded);
    }
    XUtility::restoreCursor(cursor);
    // This check runs after the cursor is restored. A layer with zero sites, built or not, loses
    // m_Created, so the folder does not log it, and the warning shows.
    if (siteCount() == 0) {
        m_Created = false;
        XPrompt::warning(GAppData::dialogParent(),
            GAppData::applicationName(), noSitesText(), QMessageBox::Ok);
    }
}

void XEnvSiteItem::restoreLayer(ZEnvSiteData* data, QDataStream& in)
{
    SiteCollection::adopt(this, m_SiteData, data);
    // The progress display is off during reading and the download, and is turned back on at both
    // exits.
    data->showProgress = false;
    data->read(in);
    // A damaged block is no layer: left unbuilt, the folder drops it.
    if (in.status() != QDataStream::Ok) {
        data->showProgress = true;
        return;
    }
    // keepUnfetched is true here, so a layer whose fetch failed still builds. readFetches tells
    // buildVisual whether reading already downloaded the sites.
    if (buildVisual(true, readFetches())) {
        m_Created = true;
        setChecked(data->m_ItemChecked, false);
        if (data->m_Drawn && g_AppData)
            m_SiteVisual->addToRenderer(g_AppData->m_Renderer, true);
        createTables();
        legendPixmap();
        XItem::setExpanded(data->m_ItemExpanded);
        if (data->m_Legend.m_Visible)
            CreateOnMapLegend();
        if (data->fetchFailed) {
            XPrompt::warning(GAppData::dialogParent(), GAppData::applicationName(),
                QStringLiteral("The sites of \"%1\" could not be downloaded. The layer keeps its area and "
                               "settings.").arg(data->m_Name),
                QMessageBox::Ok);
        }
    }
    data->showProgress = true;
}

QString XEnvSiteItem::noSitesText() const
{
    return QStringLiteral("Could not find any sites within the selected area.");
}

bool XEnvSiteItem::readFetches() const
{
    return false;
}

bool XEnvSiteItem::currentWhenAlreadyPicked() const
{
    return true;
}

bool XEnvSiteItem::attributeTableNeedsMap() const
{
    return true;
}

QString XEnvSiteItem::shapefileEntryText() const
{
    return tr("Export Sites to Shapefile");
}

QString XEnvSiteItem::exportEntryText() const
{
    return tr("Export Site Data");
}

QString XEnvSiteItem::zoomEntryText() const
{
    return tr("Zoom to All Sites");
}

void XEnvSiteItem::fillLegendRows(const std::function<void()>& fill)
{
    XObjectList* list = qobject_cast<XObjectList*>(treeWidget());
    // Item handling is paused while rows are deleted and made, then put back to its earlier state
    // rather than forced on.
    const bool wasReady = list && list->m_Ready;
    if (list)
        list->m_Ready = false;
    deleteChildren();
    fill();
    if (list)
        list->m_Ready = wasReady;
}

void XEnvSiteItem::addLegendRow(XEnvSiteSymbolCheckListItem* row, const QPixmap& picture)
{
    row->setData(0, Qt::DecorationRole, picture);
    row->syncCheckState();
    // The row is marked live only after its check box matches the class flag.
    row->live = true;
}

void XEnvSiteItem::setVisible(bool visible)
{
    applySiteLayerCheck(visible);
    Redraw(true);
}

void XEnvSiteItem::Show(bool render)
{
    Q_UNUSED(render);
    // Show acts only on a built layer. The render argument is ignored, and the base is always told
    // to render.
    if (!m_SiteVisual)
        return;
    Redraw(true);
    m_Data->m_Drawn = true;
    XObjectItem::Show(true);
}

void XEnvSiteItem::Hide(bool render)
{
    // Hiding a layer that is not drawn does nothing, so the pick is released only when the layer
    // actually comes off the map.
    if (!m_SiteVisual || !m_Data->m_Drawn)
        return;
    if (g_AppData)
        m_SiteVisual->removeFromRenderer(g_AppData->m_Renderer, render);
    m_Data->m_Drawn = false;
    XUtility::releasePick(m_SiteVisual, true);
    XObjectItem::Hide(true);
}

void XEnvSiteItem::removeFromMap(bool render)
{
    if (m_SiteVisual)
        takeSiteLayerOffMap(render);
}

void XEnvSiteItem::OnClicked()
{
    if (!isChecked()) {
        XUtility::clearPick();
        return;
    }
    if (!g_AppData)
        return;
    // A click on the layer that already holds the pick keeps the tables and the pick as they are.
    // The family decides whether the tree's current node still moves.
    if (g_AppData->m_SelectedItem == m_Visual) {
        if (!currentWhenAlreadyPicked())
            return;
    } else {
        showTables();
        g_AppData->m_SelectedItem = m_Visual;
        g_AppData->m_SelectedFeatureID = m_CurrentFeatureId;
        XUtility::clearHighlight(true);
    }
    if (QTreeWidget* tree = treeWidget()) {
        QTreeWidgetItem* current = tree->currentItem();
        // The current node stays when it is this item or one of its legend rows, so a click on a
        // row does not move the selection to the layer.
        if (current != this && (!current || current->parent() != this))
            tree->setCurrentItem(this);
    }
}

void XEnvSiteItem::FeaturePicked(const QString& recordNumber, int callerId)
{
    Q_UNUSED(callerId);
    auto* table = qobject_cast<XEnvSitePropertyTable*>(m_PropertyTable);
    if (!table || !g_AppData)
        return;
    // The pick is stored before the table is filled, and the signal carries the stored id.
    g_AppData->m_SelectedFeatureID = recordNumber;
    table->showFeature(recordNumber);
    g_AppData->m_SelectedItem = m_Visual;
    XUtility::clearHighlight(true);
    m_CurrentFeatureId = recordNumber;
    emit PointPickedSignal(g_AppData->m_SelectedFeatureID);
}

void XEnvSiteItem::setAllRowsChecked(bool checked)
{
    XEnvSiteSymbolCheckListItem::setAllChecked(this, checked);
    Redraw(true);
    UpdateOnMapLegend();
}

void XEnvSiteItem::showAllItems()
{
    setAllRowsChecked(true);
}

void XEnvSiteItem::hideAllItems()
{
    XUtility::releasePick(m_SiteVisual, true);
    setAllRowsChecked(false);
}

void XEnvSiteItem::ExportData()
{
    if (m_Data)
        m_Data->ExportTSV();
}

void XEnvSiteItem::OpenAttributeTableSlot()
{
    if (m_Data)
        openAttributeTable(attributeTableUsage(), attributeTableTitle(), m_CurrentFeatureId);
}
