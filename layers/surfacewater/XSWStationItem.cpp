// The tree item of a station collection: making a new collection or reading a stored one, showing
// and hiding the layer, its legend rows, and the picks of its stations.
#include "layers/surfacewater/XSWStationItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "framework/AttributeTableDialog.h"
#include "framework/SiteCollection.h"
#include "framework/TreeReactionPause.h"
#include "framework/XObjectList.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XSettingDockWindow.h"
#include "layers/surfacewater/SWStationViewerSet.h"
#include "layers/surfacewater/VSWStation.h"
#include "layers/surfacewater/XFlowViewerDialog.h"
#include "layers/surfacewater/XMsPiperDiagramDialog.h"
#include "layers/surfacewater/XSWQViewerDialog.h"
#include "layers/surfacewater/XSWStationFolder.h"
#include "layers/surfacewater/XSWStationPropertyTable.h"
#include "layers/surfacewater/XSWStationSettingTable.h"
#include "layers/surfacewater/XSWStationSymbolCheckListItem.h"
#include "layers/surfacewater/XSsPiperDiagramDialog.h"
#include "layers/surfacewater/ZSWStationData.h"

#include <QDataStream>
#include <QPixmap>
#include <QSet>
#include <QTreeWidget>

// The project is marked modified even when no data is given; a null data object leaves an empty
// item.
XSWStationItem::XSWStationItem(XSWStationFolder* parent, ZSWStationData* data, const QString& caption)
    : StationCollectionItem(parent, caption)
    , m_Folder(parent)
{
    if (g_AppData)
        g_AppData->m_Modified = true;
    if (!data)
        return;
    // Tree reactions stay paused for the rest of the constructor.
    const TreeReactionPause pause(treeWidget());
    SiteCollection::adopt(this, m_CollectionData, data);
    makeNameUnique();
    // A collection without station ids keeps no visual and no tables.
    if (data->m_StationIDs.isEmpty())
        return;

    bool cursor = XUtility::setWaitCursor();
    // When the stations fail to load, the cursor is restored and the item stays without a visual.
    if (!data->LoadStations(data->m_StationIDs)) {
        XUtility::restoreCursor(cursor);
        return;
    }
    data->FetchFlowNetwork(data->m_StationIDs);
    m_CollectionVisual = new VSWStation(this, data);
    m_Visual = m_CollectionVisual;
    // The rows set the stations' displayed flags from the groups' visibility before the build.
    legendPixmap();
    // A new collection starts checked and expanded.
    data->m_ItemChecked = true;
    data->m_ItemExpanded = true;
    setChecked(true, false);
    // Tables, expansion and the setting table follow only a visual that builds.
    if (buildVisual()) {
        createTables();
        XItem::setExpanded(data->m_ItemExpanded);
        refreshSettingTable();
    }
    XUtility::restoreCursor(cursor);
}

XSWStationItem::XSWStationItem(XSWStationFolder* parent, QDataStream& in, const QString& caption)
    : StationCollectionItem(parent, caption)
    , m_Folder(parent)
{
    // A stream that cannot be read leaves the item without a visual.
    if (!SiteCollection::read(this, m_CollectionData, in))
        return;
    const TreeReactionPause pause(treeWidget());
    // The stored expanded state is taken before the visual is built and handed to restoreTables.
    const bool expanded = m_CollectionData->m_ItemExpanded;
    m_CollectionVisual = new VSWStation(this, m_CollectionData);
    m_Visual = m_CollectionVisual;
    setText(0, m_CollectionData->m_Name);
    setChecked(m_CollectionData->m_ItemChecked, false);
    if (!buildVisual())
        return;
    restoreTables(expanded);
}

XSWStationItem::~XSWStationItem()
{
    // The pick cross goes with a pick on this layer.
    releaseSiteLayer();
    // The viewers borrow the collection and its series.
    delete m_FlowViewer.data();
    delete m_EffluentViewer.data();
    delete m_SWQViewer.data();
    delete SWStationViewerSet::openDashboard(this);
    deleteSiteVisual();
    // deleteSiteVisual removed the visual this pointer also names, so it is cleared here.
    m_CollectionVisual = nullptr;
    delete m_MsPiperDialog.data();
    delete m_SsPiperDialog.data();
    // The collection data goes last, after every viewer and dialog that borrows it.
    SiteCollection::release(this, m_CollectionData);
}

bool XSWStationItem::buildVisual()
{
    // Every collection is made pickable before its visual is built.
    m_CollectionData->m_Pickable = true;
    return buildSiteVisual();
}

void XSWStationItem::createTables()
{
    QWidget* settingDock = g_AppData ? g_AppData->m_SettingDockWindow : nullptr;
    QWidget* propertyDock = g_AppData ? g_AppData->m_PropertyDockWindow : nullptr;
    m_SettingTable = new XSWStationSettingTable(this, settingDock);
    m_PropertyTable = new XSWStationPropertyTable(this, propertyDock);
}

int XSWStationItem::type() const
{
    return TypeId;
}

void XSWStationItem::setViewersVisible(bool visible)
{
    // The chart dashboard stays as it is.
    for (QWidget* viewer : { static_cast<QWidget*>(m_SsPiperDialog.data()), static_cast<QWidget*>(m_MsPiperDialog.data()),
             static_cast<QWidget*>(m_FlowViewer.data()), static_cast<QWidget*>(m_EffluentViewer.data()),
             static_cast<QWidget*>(m_SWQViewer.data()) }) {
        // A closed viewer's pointer is null and skipped.
        if (viewer)
            viewer->setVisible(visible);
    }
}

QString XSWStationItem::lastPickedSiteID() const
{
    return m_PickedSWStationID;
}

// The id passed in is ignored; a pick of station number 42 is kept as "42" and returned.
QString XSWStationItem::keepPick(const QString& stationID, int number)
{
    Q_UNUSED(stationID);
    m_PickedSWStationID = QString::number(number);
    return m_PickedSWStationID;
}

void XSWStationItem::announcePick(int number, int callerId)
{
    emit FeaturePickedSignal(number, callerId);
}

void XSWStationItem::legendPixmap()
{
    const TreeReactionPause pause(treeWidget());
    // The old rows go first, so a rebuild never duplicates a row.
    deleteChildren();
    ZSWStationData* data = m_CollectionData;
    // Classification 0 gives one row per station type, 1 one per station group; any other value or
    // no data gives no rows.
    const int kind = data ? data->m_LegendClassification : -1;
    const DBGetMappedListWithSymbol* lookup = !g_AppData ? nullptr
        : kind == 0                         ? &g_AppData->m_DBStationTypeList
        : kind == 1                         ? &g_AppData->m_DBStationGroupList2
                                            : nullptr;
    if (lookup) {
        // The visibility map matches the classification: types for 0, groups for 1.
        QMap<int, int>& shown = kind == 0 ? data->m_StationTypeVisible : data->m_StationGroupVisible;
        // The groups present, gathered in one pass instead of one scan of the stations per group.
        QSet<int> present;
        for (const SWStationData& station : qAsConst(data->m_Stations))
            present.insert(kind == 0 ? station.StationTypeID : station.StationGroupID);
        // Rows follow the order of the lookup list, and a class no station belongs to gets no row.
        for (int i = 0; i < lookup->m_IDs.size(); ++i) {
            const int groupID = lookup->m_IDs.at(i).toInt();
            if (!present.contains(groupID))
                continue;
            auto* row = new XSWStationSymbolCheckListItem(kind, groupID, this, lookup->m_Names.value(i));
            // Each row shows the group's symbol as its icon.
            row->setData(0, Qt::DecorationRole, QPixmap::fromImage(data->GetGroupSymbol(groupID)));
            // A group the map does not hold yet starts hidden.
            row->setChecked(shown[groupID] != 0, true);
            row->m_bActive = true;
        }
    }
}
