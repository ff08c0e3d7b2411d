#include "framework/XObjectList.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "canvas/XCaptionFolder.h"
#include "canvas/XViewFolder.h"
#include "framework/XFolder.h"
#include "framework/XItem.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XQVFolder.h"
#include "framework/XSettingDockWindow.h"
#include "framework/ZObjectData.h"
#include "layers/basemaps/XLSFolder.h"
#include "layers/basemaps/XMapFolder.h"
#include "layers/basemaps/XOSMFolder.h"
#include "layers/chemistry/XPiperFolder.h"
#include "layers/chemistry/XStiffFolder.h"
#include "layers/envsites/XESSiteFolder.h"
#include "layers/envsites/XGTFolder.h"
#include "layers/envsites/XGTSiteFolder.h"
#include "layers/envsites/XGTUSTFolder.h"
#include "layers/envsites/XGTWellFolder.h"
#include "layers/grids/XDMFolder.h"
#include "layers/grids/XRMFolder.h"
#include "layers/nwis/XNWISFolder.h"
#include "layers/nwis/XNWISStationFolder.h"
#include "layers/nwis/XNWISWellFolder.h"
#include "layers/places/XPOIFolder.h"
#include "layers/shapefiles/XShapeFolder.h"
#include "layers/surfacewater/XSWStationFolder.h"
#include "layers/weather/XWeatherStationFolder.h"
#include "layers/wells/XStationFolder.h"
#include "layers/wqp/XNWQMCFolder.h"
#include "layers/wqp/XNWQMCSiteFolder.h"
#include "layers/wqp/XWQP_DMFolder.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFontInfo>
#include <QHeaderView>
#include <QPixmap>

namespace {
// Caption of the place collection that legacy place records are merged into.
const QString MyPlaces = QStringLiteral("My Places");

// Stores the folder in its application-state member and remembers how to
// clear the member again when the tree goes.
template <typename Member, typename Folder>
void publish(QList<std::function<void()>>& unpublish, Member* GAppData::*member, Folder* folder)
{
    if (!g_AppData)
        return;
    g_AppData->*member = folder;
    unpublish.append([member, folder] {
        if (g_AppData && g_AppData->*member == folder)
            g_AppData->*member = nullptr;
    });
}

// Item types of the site collections, the layers the select tool works on.
bool isSiteCollection(int type)
{
    switch (type) {
    case 108: // wells
    case 120: // Piper sites
    case 124: // monitoring wells
    case 125: // NWIS symbol rows
    case 126: // NWIS wells
    case 127: // NWIS stations
    case 128: // surface-water stations
    case 129: // Water Quality Portal sites
    case 133: // weather stations
        return true;
    default:
        return false;
    }
}
}

XObjectList::XObjectList(QWidget* parent)
    : QTreeWidget(parent)
{
    if (g_AppData)
        g_AppData->m_ObjectList = this;

    setLineWidth(1);
    setMinimumWidth(0);
    setColumnCount(1);
    setHeaderLabels({ QStringLiteral("Table of Objects") });
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    header()->hide();
    setRootIsDecorated(true);
    setSortingEnabled(false);

    buildFolders();

    setSortingEnabled(false);
    connect(this, &QTreeWidget::itemClicked, this, &XObjectList::ClickedItem);
    connect(this, &QTreeWidget::itemChanged, this, &XObjectList::ChangedItem);
    connect(this, &QTreeWidget::itemExpanded, this, &XObjectList::expandedItem);
    connect(this, &QTreeWidget::itemCollapsed, this, &XObjectList::collapsedItem);
    connect(this, &QTreeWidget::currentItemChanged, this, &XObjectList::currentItemChanged_Slot);

    QCoreApplication::processEvents();
    setStyleSheet(QStringLiteral("QTreeView {font-size: %1px; font-family: %2 } ")
                      .arg(QFontInfo(font()).pixelSize())
                      .arg(font().family()));
    m_Ready = true;
}

XObjectList::~XObjectList()
{
    // The base destructor deletes the items and may still emit signals;
    // they must not reach this half-destroyed tree.
    disconnect(this, nullptr, this, nullptr);
    for (const auto& unpublish : qAsConst(m_Unpublish))
        unpublish();
    if (g_AppData && g_AppData->m_ObjectList == this)
        g_AppData->m_ObjectList = nullptr;
}

XFolder* XObjectList::addFolder(XFolder* folder, const char* icon)
{
    folder->setData(0, Qt::DecorationRole, QPixmap(QString::fromLatin1(icon)));
    m_Folders.append(folder);
    return folder;
}

void XObjectList::buildFolders()
{
    auto group = [this](XFolder* folder, const char* icon, const QString& toolTip) {
        addFolder(folder, icon);
        folder->setToolTip(0, toolTip);
        folder->setExpanded(true);
        folder->setChecked(true, true);
        return folder;
    };
    auto family = [this](auto* folder, const char* icon, XFolder* GAppData::*member) {
        addFolder(folder, icon);
        publish(m_Unpublish, member, static_cast<XFolder*>(folder));
        return folder;
    };

    family(new XViewFolder(this, QStringLiteral("Views")), ":/images/view.png", &GAppData::m_ViewFolder);
    family(new XCaptionFolder(this, QStringLiteral("Captions")), ":/images/caption.png", &GAppData::m_CaptionFolder);
    auto* baseMaps = new XOSMFolder(this, QStringLiteral("Base Maps"));
    addFolder(baseMaps, ":/images/roadsign16.png");
    publish(m_Unpublish, &GAppData::m_BaseMapFolder, baseMaps);
    family(new XPOIFolder(this, QStringLiteral("Places")), ":/images/myplaces.png", &GAppData::m_PlacesFolder);

    XFolder* quorvel = group(new XQVFolder(this, QStringLiteral("Quorvel")), ":/images/quorvel.png", tr("Quorvel"));
    family(new XMapFolder(quorvel, QStringLiteral("Aerial Photos")), ":/images/satellite.png",
        &GAppData::m_AerialPhotoFolder);
    family(new XShapeFolder(quorvel, QStringLiteral("Shapefiles")), ":/images/shapefile.png", &GAppData::m_ShapeFolder);
    family(new XStationFolder(quorvel, QStringLiteral("Wells")), ":/images/well.png", &GAppData::m_WellFolder);
    family(new XSWStationFolder(quorvel, QStringLiteral("Surface Water Stations")), ":/images/sw.png",
        &GAppData::m_SWStationFolder);
    family(new XWeatherStationFolder(quorvel, QStringLiteral("Weather Stations")), ":/images/weather16x16.png",
        &GAppData::m_WeatherStationFolder);
    family(new XDMFolder(quorvel, QStringLiteral("Scatter Maps")), ":/images/datamap.png", &GAppData::m_DataMapFolder);
    family(new XRMFolder(quorvel, QStringLiteral("Raster Maps")), ":/images/3x3_grid16.png",
        &GAppData::m_RasterMapFolder);
    family(new XLSFolder(quorvel, QStringLiteral("Landsat Images")), ":/images/landsat16.png",
        &GAppData::m_LandsatFolder);
    family(new XPiperFolder(quorvel, QStringLiteral("Piper Diagrams")), ":/images/piper.png", &GAppData::m_PiperFolder);
    family(new XStiffFolder(quorvel, QStringLiteral("Stiff Pattern Maps")), ":/images/stiff16.png",
        &GAppData::m_StiffFolder);

    XFolder* sites = group(new XGTFolder(this, QStringLiteral("GeoTracker/EnviroStor")), ":/images/geotracker.png",
        QString());
    publish(m_Unpublish, &GAppData::m_GTGroupFolder, sites);
    family(new XGTSiteFolder(sites, QStringLiteral("Cleanup Program Sites")), ":/images/GeoTracker/other.png",
        &GAppData::m_GTSiteFolder);
    family(new XGTUSTFolder(sites, QStringLiteral("Permitted UST Facilities")), ":/images/GeoTracker/ust.png",
        &GAppData::m_GTUSTFolder);
    family(new XGTWellFolder(sites, QStringLiteral("Monitoring Wells")), ":/images/drill.png",
        &GAppData::m_GTWellFolder);
    family(new XESSiteFolder(sites, QStringLiteral("EnviroStor Sites")), ":/images/GeoTracker/DTSCCleanupSites.png",
        &GAppData::m_ESSiteFolder);

    XFolder* nwis = group(new XNWISFolder(this, QStringLiteral("USGS - NWIS")), ":/images/usgs.png",
        tr("US Geological Survey\nNational Water Information System"));
    publish(m_Unpublish, &GAppData::m_NWISGroupFolder, nwis);
    family(new XNWISWellFolder(nwis, QStringLiteral("Wells")), ":/images/well.png", &GAppData::m_NWISWellFolder);
    family(new XNWISStationFolder(nwis, QStringLiteral("Stations")), ":/images/sw.png",
        &GAppData::m_NWISStationFolder);

    XFolder* wqp = group(new XNWQMCFolder(this, QStringLiteral("NWQMC - WQP")), ":/images/NWQMC16.png",
        tr("National Water Quality Monitoring Council\nWater Quality Portal"));
    publish(m_Unpublish, &GAppData::m_NWQMCGroupFolder, wqp);
    family(new XNWQMCSiteFolder(wqp, QStringLiteral("Monitoring Sites")), ":/images/NWQMCSite.png",
        &GAppData::m_NWQMCSiteFolder);
    family(new XWQP_DMFolder(wqp, QStringLiteral("Scatter Maps")), ":/images/datamap.png",
        &GAppData::m_WQPDataMapFolder);
}

void XObjectList::setTimePeriod(int periodId)
{
    for (XFolder* folder : qAsConst(m_Folders))
        folder->setTimePeriod(periodId);
}

void XObjectList::restoreFolderStates()
{
    for (XFolder* folder : qAsConst(m_Folders))
        folder->restoreState();
}

bool XObjectList::snapLegend(int edge, XItem* dragged, double* position, double tolerance)
{
    for (XFolder* folder : qAsConst(m_Folders)) {
        if (folder->snapLegendEdge(edge, dragged, position, tolerance))
            return true;
    }
    return false;
}

XItem* XObjectList::selectedXItem()
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : dynamic_cast<XItem*>(selected.first());
}

void XObjectList::setMapToolActions(QAction* panTool, QAction* selectTool)
{
    m_PanToolAction = panTool;
    m_SelectToolAction = selectTool;
}

void XObjectList::addObject(QString ObjectType, QDataStream& in)
{
    if (ObjectType == MyPlaces) {
        restoreMyPlaces(in);
        viewport()->update();
        return;
    }
    // An empty type would match every folder without a second key.
    if (ObjectType.isEmpty())
        return;
    for (XFolder* folder : qAsConst(m_Folders)) {
        if (folder->m_IsGroup)
            continue;
        if (folder->m_TypeKey == ObjectType || folder->m_SecondKey == ObjectType) {
            folder->restoreItem(in);
            viewport()->update();
            return;
        }
    }
}

void XObjectList::restoreMyPlaces(QDataStream& in)
{
    XFolder* places = g_AppData ? g_AppData->m_PlacesFolder : nullptr;
    if (!places || !m_MyPlacesReader) {
        qWarning("A legacy \"My Places\" record was skipped: place collections cannot be read yet");
        return;
    }
    XItem* item = nullptr;
    for (int i = 0; i < places->childCount() && !item; ++i) {
        if (places->child(i)->text(0) == MyPlaces)
            item = dynamic_cast<XItem*>(places->child(i));
    }
    if (!item) {
        const int count = places->childCount();
        places->AddXItem();
        if (places->childCount() > count)
            item = dynamic_cast<XItem*>(places->child(places->childCount() - 1));
        if (!item) {
            qWarning("A legacy \"My Places\" record was skipped: no place collection could be created");
            return;
        }
        item->setText(0, MyPlaces);
    }
    m_MyPlacesReader(item, in);
}

void XObjectList::removeObject()
{
    QPointer<XItem> node = dynamic_cast<XItem*>(currentItem());
    // Folders live as long as the tree; only layers are removed.
    if (!node || node->m_IsFolder)
        return;
    QWidget* parent = GAppData::dialogParent();
    const QString title = GAppData::applicationName();
    if (XPrompt::question(parent, title, tr("Do you want to remove the selected item from Display?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    if (!node)
        return;

    if (g_AppData) {
        if (g_AppData->m_SettingDockWindow)
            g_AppData->m_SettingDockWindow->setTable(nullptr);
        if (g_AppData->m_PropertyDockWindow)
            g_AppData->m_PropertyDockWindow->setTable(nullptr);
    }
    node->Hide(true);
    node->cleanupData();
    XUtility::releasePick(node->m_Visual, true);
    // Deferred: the removal may run from the item's own menu.
    node->discard();

    if (g_AppData)
        g_AppData->RefreshLogo();
    if (QTreeWidgetItem* current = currentItem())
        ClickedItem(current, 0);
    if (g_AppData)
        g_AppData->m_Modified = true;
}

void XObjectList::expandedItem(QTreeWidgetItem* item)
{
    XItem* node = dynamic_cast<XItem*>(item);
    if (!node)
        return;
    if (node->m_Data)
        node->m_Data->m_ItemExpanded = true;
    else if (node->m_IsFolder)
        node->setExpanded(true);
}

void XObjectList::collapsedItem(QTreeWidgetItem* item)
{
    XItem* node = dynamic_cast<XItem*>(item);
    if (!node)
        return;
    if (node->m_Data)
        node->m_Data->m_ItemExpanded = false;
    else if (node->m_IsFolder)
        node->setExpanded(false);
}

void XObjectList::ClickedItem(QTreeWidgetItem* item, int column)
{
    Q_UNUSED(column);
    setCurrentItem(item);
    XItem* node = dynamic_cast<XItem*>(item);
    if (node && !(g_AppData && g_AppData->m_Loading))
        node->OnClicked();
}

void XObjectList::ChangedItem(QTreeWidgetItem* item, int column)
{
    Q_UNUSED(column);
    if (!m_Ready || (g_AppData && g_AppData->m_OpeningProject))
        return;
    if (XItem* node = dynamic_cast<XItem*>(item))
        node->setVisible(node->checkState(0) == Qt::Checked);
}

void XObjectList::currentItemChanged_Slot(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    Q_UNUSED(previous);
    if (!m_SelectToolAction)
        return;
    const XItem* node = dynamic_cast<XItem*>(current);
    if (node && isSiteCollection(node->type())) {
        m_SelectToolAction->setEnabled(true);
        return;
    }
    const bool wasActive = m_SelectToolAction->isChecked();
    m_SelectToolAction->setEnabled(false);
    if (!wasActive)
        return;
    m_SelectToolAction->setChecked(false);
    if (g_AppData)
        g_AppData->m_InteractionMode = 0;
    // The pan tool's own slot installs the canvas's pan style.
    if (m_PanToolAction && !m_PanToolAction->isChecked())
        m_PanToolAction->trigger();
}

void XObjectList::contextMenuEvent(QContextMenuEvent* event)
{
    if (XItem* node = selectedXItem()) {
        ClickedItem(node, 0);
        node->contextMenu();
    }
    event->accept();
}
