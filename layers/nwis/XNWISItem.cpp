// The shared life of an NWIS layer item: creation and restore, the legend
// row, visibility, activation and picks.
#include "layers/nwis/XNWISItem.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "framework/TreeReactionPause.h"
#include "framework/XFolder.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XSettingDockWindow.h"
#include "layers/nwis/VNWIS.h"
#include "layers/nwis/XNWISPropertyTable.h"
#include "layers/nwis/XNWISSettingTable.h"
#include "layers/nwis/XNWISSymbolCheckListItem.h"
#include "layers/nwis/XNWISSeriesViewer.h"
#include "layers/nwis/ZNWISData.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QPixmap>

XNWISItem::XNWISItem(XFolder* folder, ZNWISData* data, const QString& baseName)
    : XSiteItem(folder, baseName)
    , m_Folder(folder)
{
    if (g_AppData)
        g_AppData->m_Modified = true;
    if (!data)
        return;
    const TreeReactionPause pause(treeWidget());
    link(data);
    data->m_Name = baseName;
    makeNameUnique();
    bool cursor = XUtility::setWaitCursor();
    data->m_ItemExpanded = true;
    data->m_ItemChecked = true;
    setChecked(true, false);
    if (buildVisual()) {
        createTables();
        legendPixmap();
        XItem::setExpanded(true);
    }
    XUtility::restoreCursor(cursor);
    if (m_Created && data->m_Sites.isEmpty()) {
        XPrompt::warning(GAppData::dialogParent(), GAppData::applicationName(),
            tr("Could not find any data within the selected area."), QMessageBox::Ok);
    }
}

XNWISItem::XNWISItem(XFolder* folder, ZNWISData* data, QDataStream& in, const QString& name)
    : XSiteItem(folder, name)
    , m_Folder(folder)
{
    if (g_AppData)
        g_AppData->m_Modified = true;
    link(data);
    data->read(in);
    // A damaged block is no layer: left unbuilt, the folder drops it.
    if (in.status() != QDataStream::Ok)
        return;
    const TreeReactionPause pause(treeWidget());
    const bool expanded = data->m_ItemExpanded;
    setChecked(data->m_ItemChecked, false);
    if (!buildVisual())
        return;
    createTables();
    legendPixmap();
    XItem::setExpanded(expanded);
    if (data->m_Legend.m_Visible)
        CreateOnMapLegend();
}

XNWISItem::~XNWISItem()
{
    releaseSiteLayer();
    // The viewer first: it lets go of the data object's series.
    delete m_Viewer;
    deleteSiteVisual();
    m_NWISVisual = nullptr;
    if (m_NWISData)
        m_NWISData->m_Item = nullptr;
    delete m_NWISData;
    m_NWISData = nullptr;
    m_Data = nullptr;
}

void XNWISItem::link(ZNWISData* data)
{
    m_NWISData = data;
    m_Data = data;
    data->m_Item = this;
}

bool XNWISItem::buildVisual()
{
    m_NWISVisual = new VNWIS(this, m_NWISData);
    m_Visual = m_NWISVisual;
    setText(0, m_NWISData->m_Name);
    if (!m_NWISVisual->Build())
        return false;
    m_Created = true;
    // The drawn flag says whether the props are on the map, so that showing
    // a layer built while its folder was hidden still draws it.
    const bool onMap = isCheckedUpToRoot() && g_AppData;
    if (onMap)
        m_NWISVisual->addToRenderer(g_AppData->m_Renderer, g_AppData->m_RenderImmediately);
    m_NWISData->m_Drawn = onMap;
    return true;
}

void XNWISItem::createTables()
{
    m_SettingTable = new XNWISSettingTable(this, g_AppData ? g_AppData->m_SettingDockWindow : nullptr);
    m_PropertyTable = new XNWISPropertyTable(this, g_AppData ? g_AppData->m_PropertyDockWindow : nullptr);
}

int XNWISItem::type() const
{
    return -1;
}

QString XNWISItem::siteWord(bool plural) const
{
    const bool stations = m_NWISData && m_NWISData->m_SiteKind == ZNWISData::Stations;
    if (stations)
        return plural ? tr("Stations") : tr("Station");
    return plural ? tr("Wells") : tr("Well");
}

QString XNWISItem::viewerName() const
{
    const bool stations = m_NWISData && m_NWISData->m_SiteKind == ZNWISData::Stations;
    return stations ? tr("Stream Flow Time Series") : tr("Groundwater Level Time Series");
}

QString XNWISItem::viewerTitle(const QString& name) const
{
    return viewerName() + QStringLiteral(" [") + name + QStringLiteral("]");
}

void XNWISItem::DisplayData() {}

void XNWISItem::openViewer(const QString& logTag, const std::function<XNWISSeriesViewer*()>& make)
{
    if (!m_NWISData)
        return;
    if (g_AppData)
        g_AppData->m_Modified = true;
    XUtility::storeRunTimeLogEx(logTag);
    if (!m_Viewer) {
        XNWISSeriesViewer* viewer = make();
        viewer->setModal(false);
        viewer->setWindowTitle(viewerTitle(m_NWISData->m_Name));
        m_Viewer = viewer;
    }
    if (auto* viewer = qobject_cast<XNWISSeriesViewer*>(m_Viewer.data()))
        connect(viewer, &XNWISSeriesViewer::dialogClosed, this, &XNWISItem::NWISViewerClosed, Qt::UniqueConnection);
    m_Viewer->showNormal();
    m_Viewer->setPlotSize();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!m_Viewer)
        return;
    m_Viewer->RequestAllData();
    m_Viewer->PopulateControlTable();
    if (g_AppData && !g_AppData->m_SelectedFeatureID.isEmpty())
        FeaturePicked(g_AppData->m_SelectedFeatureID, -1);
}

void XNWISItem::NWISViewerClosed()
{
    // Deleted later: the viewer is still inside its own close.
    if (m_Viewer)
        m_Viewer->deleteLater();
    m_Viewer.clear();
}

QString XNWISItem::symbolPicture() const
{
    const bool stations = m_NWISData && m_NWISData->m_SiteKind == ZNWISData::Stations;
    return stations ? QStringLiteral(":/images/NWIS/usgs_flow.png") : QStringLiteral(":/images/NWIS/usgs_well.png");
}

void XNWISItem::legendPixmap()
{
    if (!m_NWISData)
        return;
    const TreeReactionPause pause(treeWidget());
    deleteChildren();
    auto* row = new XNWISSymbolCheckListItem(0, this, siteWord(true));
    row->setData(0, Qt::DecorationRole, QPixmap(symbolPicture()));
    row->syncCheckState();
    row->live = true;
}

void XNWISItem::setVisible(bool visible)
{
    applySiteLayerCheck(visible);
    Redraw(true);
}

void XNWISItem::Show(bool render)
{
    Q_UNUSED(render);
    if (!m_NWISVisual || !m_Data)
        return;
    Redraw(true);
    m_Data->m_Drawn = true;
    if (m_Viewer)
        m_Viewer->show();
    XObjectItem::Show(true);
}

void XNWISItem::Hide(bool render)
{
    if (!m_NWISVisual || !m_Data || !m_Data->m_Drawn)
        return;
    if (g_AppData)
        m_NWISVisual->removeFromRenderer(g_AppData->m_Renderer, render);
    m_Data->m_Drawn = false;
    XUtility::releasePick(m_NWISVisual, true);
    if (m_Viewer)
        m_Viewer->hide();
    XObjectItem::Hide(true);
}

void XNWISItem::removeFromMap(bool render)
{
    takeSiteLayerOffMap(render);
}

void XNWISItem::OnClicked()
{
    activateSiteLayer(m_PickedSiteID);
}

void XNWISItem::FeaturePicked(const QString& siteID, int CallerID)
{
    XObjectItem::FeaturePicked(QString(), -1);
    if (siteID.isEmpty() || !g_AppData)
        return;
    m_PickedSiteID = siteID;
    g_AppData->m_SelectedFeatureID = siteID;
    g_AppData->m_SelectedItem = m_Visual;
    if (auto* table = qobject_cast<XNWISPropertyTable*>(m_PropertyTable))
        table->showSite(siteID);
    Redraw(true);
    emit FeaturePickedSignal(siteID, CallerID);
    emit PointPickedSignal(g_AppData->m_SelectedFeatureID);
}

void XNWISItem::setAllRowsChecked(bool checked)
{
    XNWISSymbolCheckListItem::setAllChecked(this, checked);
    Redraw(true);
    UpdateOnMapLegend();
}

void XNWISItem::showAllItems()
{
    setAllRowsChecked(true);
}

void XNWISItem::hideAllItems()
{
    XUtility::releasePick(m_NWISVisual, true);
    setAllRowsChecked(false);
}
