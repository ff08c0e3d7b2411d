// The tree item of a weather-station collection: making a new collection or reading a stored one,
// showing and hiding the layer, its legend rows per network, and the picks of its stations.
#include "layers/weather/XWeatherStationItem.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "framework/AttributeTableDialog.h"
#include "framework/SiteCollection.h"
#include "framework/TreeReactionPause.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XSettingDockWindow.h"
#include "layers/weather/CDParameters.h"
#include "layers/weather/XCDTimeSeriesViewerDialog.h"
#include "layers/weather/VWeatherStation.h"
#include "layers/weather/XWeatherStationFolder.h"
#include "layers/weather/XWeatherStationPropertytable.h"
#include "layers/weather/XWeatherStationSettingTable.h"
#include "layers/weather/XWeatherStationSymbolCheckListItem.h"
#include "layers/weather/ZWeatherStation.h"
#include "service/SeriesFetchScope.h"

#include <QDataStream>
#include <QIcon>
#include <QSet>

// Marks the project modified, then adopts the data. Stations are loaded only when IDs were chosen,
// and only a successful load gets a visual, a checked and expanded state, tables and legend rows.
// An empty station set clears m_Created and warns, which the folder reads afterwards.
XWeatherStationItem::XWeatherStationItem(XWeatherStationFolder* folder, ZWeatherStation* data, const QString& name)
    : StationCollectionItem(folder, name)
    , m_Folder(folder)
{
    if (g_AppData)
        g_AppData->m_Modified = true;
    if (!data)
        return;
    // Tree reactions stay paused until the constructor returns.
    const TreeReactionPause pause(treeWidget());
    SiteCollection::adopt(this, m_CollectionData, data);
    makeNameUnique();
    // The wait cursor is restored on every path past this point, including failed loads.
    bool cursor = XUtility::setWaitCursor();
    if (!data->m_StationIDs.isEmpty() && data->loadStations(data->m_StationIDs)) {
        m_CollectionVisual = new VWeatherStation(this, data);
        m_Visual = m_CollectionVisual;
        setText(0, data->m_Name);
        data->m_ItemChecked = true;
        data->m_ItemExpanded = true;
        setChecked(true, false);
        if (buildSiteVisual()) {
            createTables();
            legendPixmap();
            XItem::setExpanded(true);
        }
    }
    XUtility::restoreCursor(cursor);
    if (data->m_Stations.isEmpty()) {
        m_Created = false;
        XPrompt::warning(GAppData::dialogParent(), g_AppData ? g_AppData->m_ApplicationName : QString(),
            tr("Could not find any Stations within the selected area."), QMessageBox::Ok);
    }
}

// If reading fails, the item keeps no visual and builds no tables. The stored expanded state is
// read before the visual is built and is then handed to restoreTables.
XWeatherStationItem::XWeatherStationItem(XWeatherStationFolder* folder, QDataStream& in, const QString& name)
    : StationCollectionItem(folder, name)
    , m_Folder(folder)
{
    if (!SiteCollection::read(this, m_CollectionData, in))
        return;
    const TreeReactionPause pause(treeWidget());
    const bool expanded = m_CollectionData->m_ItemExpanded;
    m_CollectionVisual = new VWeatherStation(this, m_CollectionData);
    m_Visual = m_CollectionVisual;
    setText(0, m_CollectionData->m_Name);
    setChecked(m_CollectionData->m_ItemChecked, false);
    if (!buildSiteVisual())
        return;
    restoreTables(expanded);
}

XWeatherStationItem::~XWeatherStationItem()
{
    // The layer is released first and the collection last, with the viewer and the visual deleted
    // in between.
    releaseSiteLayer();
    // The viewer borrows the collection and its series.
    delete m_TimeSeriesViewer.data();
    deleteSiteVisual();
    m_CollectionVisual = nullptr;
    SiteCollection::release(this, m_CollectionData);
}

void XWeatherStationItem::createTables()
{
    m_SettingTable = new XWeatherStationSettingTable(this, g_AppData ? g_AppData->m_SettingDockWindow : nullptr);
    m_PropertyTable = new XWeatherStationPropertytable(this, g_AppData ? g_AppData->m_PropertyDockWindow : nullptr);
}

int XWeatherStationItem::type() const
{
    return TypeId;
}

void XWeatherStationItem::setVisible(bool visible)
{
    applySiteLayerCheck(visible);
}

void XWeatherStationItem::setViewersVisible(bool visible)
{
    if (m_TimeSeriesViewer)
        m_TimeSeriesViewer->setVisible(visible);
}

QString XWeatherStationItem::lastPickedSiteID() const
{
    return m_CurrentStationID;
}

// Clears the base class pick first. Record numbers below 1, including text that does not parse and
// so gives 0, are ignored. A valid pick becomes the current station and the application's selected
// feature, is shown in the property table and redraws the layer before both signals are sent.
void XWeatherStationItem::FeaturePicked(const QString& recordNumber, int callerId)
{
    XObjectItem::FeaturePicked(QString(), -1);
    if (!m_PropertyTable || !g_AppData)
        return;
    const int id = recordNumber.toInt();
    if (id < 1)
        return;
    m_CurrentStationID = recordNumber;
    g_AppData->m_SelectedFeatureID = recordNumber;
    if (auto* table = qobject_cast<XWeatherStationPropertytable*>(m_PropertyTable))
        table->showStation(id);
    g_AppData->m_SelectedItem = m_Visual;
    Redraw(true);
    emit StationPickedSignal(id, callerId);
    emit PointPickedSignal(g_AppData->m_SelectedFeatureID);
}

void XWeatherStationItem::DisplayTimeSeries()
{
    if (!m_CollectionData)
        return;
    if (g_AppData)
        g_AppData->m_Modified = true;
    bool cursor = XUtility::setWaitCursor();
    // The viewer is created once and reused on later calls until it is closed.
    if (!m_TimeSeriesViewer) {
        // Opening and showing the picked site again are one operation: a site whose series failed
        // is not asked again until it ends.
        SeriesFetchScope operation;
        m_TimeSeriesViewer = new XCDTimeSeriesViewerDialog(GAppData::dialogParent(), this,
            Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
        m_TimeSeriesViewer->setModal(false);
        m_TimeSeriesViewer->setWindowTitle(tr("Weather Time Series [") + m_CollectionData->m_Name + QStringLiteral("]"));
        // An already selected feature is picked again, so the new viewer opens on it within the
        // same fetch scope.
        if (g_AppData && !g_AppData->m_SelectedFeatureID.isEmpty())
            FeaturePicked(g_AppData->m_SelectedFeatureID, -1);
        connect(m_TimeSeriesViewer, &XCDTimeSeriesViewerDialog::dialogClosed, this,
            &XWeatherStationItem::TimeSeriesViewerClosed);
        if (auto* settings = qobject_cast<XWeatherStationSettingTable*>(m_SettingTable))
            connect(settings, &XWeatherStationSettingTable::NameChanged, m_TimeSeriesViewer,
                &XCDTimeSeriesViewerDialog::WellCollectionNameChanged);
    }
    // showNormal also brings back a minimized viewer before it is raised.
    m_TimeSeriesViewer->showNormal();
    m_TimeSeriesViewer->raise();
    m_TimeSeriesViewer->setPlotSize();
    XUtility::storeRunTimeLogEx(QStringLiteral("XWeatherStationItem::DisplayTimeSeries"));
    XUtility::restoreCursor(cursor);
}

// The close signal comes from the viewer itself, so it is deleted later rather than at once.
// Clearing the pointer makes the next DisplayTimeSeries build a fresh viewer.
void XWeatherStationItem::TimeSeriesViewerClosed()
{
    if (m_TimeSeriesViewer)
        m_TimeSeriesViewer->deleteLater();
    m_TimeSeriesViewer.clear();
}

void XWeatherStationItem::ExportData()
{
    if (m_CollectionData)
        m_CollectionData->ExportTSV();
}

void XWeatherStationItem::OpenAttributeTableSlot()
{
    if (m_CollectionData)
        openAttributeTable(QStringLiteral("XWeatherStationItem::OpenAttributeTable"),
            tr("Weather Station Attributes [") + m_CollectionData->m_Name + QStringLiteral("]"), m_CurrentStationID,
            true);
}

// Rebuilds the child rows with one row per network in the network list that has at least one
// station, keeping the list's order. The row and icon use the network's index k in that list, not
// its ID. For example, with network IDs "1", "5", "7" and stations only in 1 and 7, rows are made
// for k = 0 and k = 2.
void XWeatherStationItem::legendPixmap()
{
    const TreeReactionPause pause(treeWidget());
    deleteChildren();
    if (!m_CollectionData)
        return;
    // The networks present, gathered in one pass instead of one scan of the stations per network.
    QSet<int> present;
    for (const WeatherStationRecord& station : qAsConst(m_CollectionData->m_Stations))
        present.insert(station.NetworkID);
    const DBGetMappedList& networks = m_CollectionData->m_NetworkList;
    for (int k = 0; k < networks.m_IDs.size(); ++k) {
        if (!present.contains(networks.m_IDs.at(k).toInt()))
            continue;
        auto* row = new XWeatherStationSymbolCheckListItem(k, this, networks.m_Names.value(k));
        row->setIcon(0, QIcon(CDParameters::networkImage(k)));
        row->syncCheckState();
        // The row is marked live only after its check state has been synced.
        row->m_Live = true;
    }
}
