// The shared life of an NWIS layer item: creation and restore, the legend
// row, visibility, activation and picks.
#include "layers/nwis/XNWISItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "framework/TreeReactionPause.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XSettingDockWindow.h"
#include "layers/nwis/VNWIS.h"
#include "layers/nwis/XNWISPropertyTable.h"
#include "layers/nwis/XNWISSettingTable.h"
#include "layers/nwis/XNWISSymbolCheckListItem.h"
#include "layers/nwis/XNWISSeriesViewer.h"
#include "layers/nwis/ZNWISData.h"

#include <QCoreApplication>
#include <QPixmap>

XNWISItem::XNWISItem(XFolder* folder, ZNWISData* data, const QString& baseName)
    : PublicSiteItem(folder, baseName)
{
    // A null data object leaves the item unlinked, and no layer is built.
    if (!data)
        return;
    link(data);
    data->m_Name = baseName;
    // buildNewLayer is told whether the area held no sites, together with the message for that
    // case.
    buildNewLayer(data->m_Sites.isEmpty(), tr("Could not find any data within the selected area."));
}

XNWISItem::XNWISItem(XFolder* folder, ZNWISData* data, QDataStream& in, const QString& name)
    : PublicSiteItem(folder, name)
{
    link(data);
    // The data object reads from the stream before restoreLayer does, so the stream holds the data
    // first and the layer state after it.
    data->read(in);
    restoreLayer(in);
}

XNWISItem::~XNWISItem()
{
    releaseSiteLayer();
    // The viewer first: it lets go of the data object's series.
    delete m_Viewer;
    // The visual goes after the viewer and before the data object it draws from.
    deleteSiteVisual();
    m_NWISVisual = nullptr;
    // The data object's back pointer is cleared before the object is deleted.
    if (m_NWISData)
        m_NWISData->m_Item = nullptr;
    delete m_NWISData;
    m_NWISData = nullptr;
    // m_Data points at the same object, so it is nulled as well.
    m_Data = nullptr;
}

void XNWISItem::link(ZNWISData* data)
{
    m_NWISData = data;
    m_Data = data;
    // Both item pointers and the data's back pointer are always set together.
    data->m_Item = this;
}

bool XNWISItem::buildVisual()
{
    m_NWISVisual = new VNWIS(this, m_NWISData);
    m_Visual = m_NWISVisual;
    setText(0, m_NWISData->m_Name);
    return buildSiteVisual();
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
    // Any kind other than Stations counts as wells, and so does a missing data object.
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
    // The viewer is made once and reused, so later calls only show it again.
    if (!m_Viewer) {
        XNWISSeriesViewer* viewer = make();
        viewer->setModal(false);
        viewer->setWindowTitle(viewerTitle(m_NWISData->m_Name));
        m_Viewer = viewer;
    }
    // UniqueConnection keeps repeated opens from connecting the close signal more than once.
    if (auto* viewer = qobject_cast<XNWISSeriesViewer*>(m_Viewer.data()))
        connect(viewer, &XNWISSeriesViewer::dialogClosed, this, &XNWISItem::NWISViewerClosed, Qt::UniqueConnection);
    m_Viewer->showNormal();
    m_Viewer->setPlotSize();
    // Events other than user input are processed so the viewer can lay itself out; m_Viewer is
    // checked again because it may have been cleared meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!m_Viewer)
        return;
    m_Viewer->RequestAllData();
    m_Viewer->PopulateControlTable();
    // A site already picked elsewhere is handed on to the viewer as a pick with index -1.
    if (g_AppData && !g_AppData->m_SelectedFeatureID.isEmpty())
        FeaturePicked(g_AppData->m_SelectedFeatureID, -1);
}

void XNWISItem::NWISViewerClosed()
{
    // Deleted later: the viewer is still inside its own close.
    if (m_Viewer)
        m_Viewer->deleteLater();
    // The guarded pointer is cleared at once, so the next open makes a new viewer.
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
    // Tree reactions stay paused while the legend row is rebuilt.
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

QWidget* XNWISItem::viewerWindow() const
{
    return m_Viewer.data();
}

void XNWISItem::takeOffMap(bool render)
{
    // Without app data the visual is not taken off a renderer, but the drawn flag is still cleared
    // and the pick released.
    if (g_AppData)
        m_NWISVisual->removeFromRenderer(g_AppData->m_Renderer, render);
    m_Data->m_Drawn = false;
    XUtility::releasePick(m_NWISVisual, true);
}

void XNWISItem::showPickedSite(const QString& siteID)
{
    if (auto* table = qobject_cast<XNWISPropertyTable*>(m_PropertyTable))
        table->showSite(siteID);
}

void XNWISItem::checkAllRows(bool checked)
{
    XNWISSymbolCheckListItem::setAllChecked(this, checked);
}
