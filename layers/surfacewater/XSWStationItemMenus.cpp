// The menus of a station collection: in the object tree, on an empty spot of the map and on one
// station; the photos, documents and attribute table they open, and Modify, which changes the
// collection's stations in the station selection dialog.
#include "layers/surfacewater/XSWStationItem.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "charts/XFileViewerDialog.h"
#include "charts/XPhotoViewerDialog.h"
#include "framework/MenuEntry.h"
#include "framework/XMenu.h"
#include "layers/chemistry/XIndividualSitePiperPlot.h"
#include "layers/chemistry/XPiperPlot.h"
#include "layers/surfacewater/SWStationViewerSet.h"
#include "layers/surfacewater/SWStations.h"
#include "layers/surfacewater/VSWStation.h"
#include "layers/surfacewater/XFlowViewerDialog.h"
#include "layers/surfacewater/XMsPiperDiagramDialog.h"
#include "layers/surfacewater/XSWQViewerDialog.h"
#include "layers/surfacewater/XSsPiperDiagramDialog.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "service/SeriesFetchScope.h"

#include <QCursor>
#include <QMenu>
#include <QSet>

namespace {

// Gives the map menus the canvas as their parent widget, or no parent at all when there is no
// application data.
QWidget* swCanvasWidget()
{
    return g_AppData ? g_AppData->m_Canvas : nullptr;
}

// Title bar, maximise and close buttons: the photo and document viewers.
const Qt::WindowFlags SWFileViewerFlags = Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;

} // namespace

// Tree menu for the collection, shown only when collection data exists. The attribute table entry
// needs this item and every ancestor checked. Both zoom entries also need at least one displayed
// station: a checked layer with 0 displayed stations offers the table but greys out the zooms.
// MenuEntry::execLayerMenu shows the finished menu.
void XSWStationItem::contextMenu()
{
    if (!m_CollectionData)
        return;
    const bool shown = isCheckedUpToRoot();
    const bool zoom = shown && m_CollectionData->DisplayedSiteCount() > 0;
    QMenu menu;
    MenuEntry::add(&menu, ":/images/show.png", tr("Show All Items"), this, &XSWStationItem::showAllItems);
    MenuEntry::add(&menu, ":/images/hide.png", tr("Hide All Items"), this, &XSWStationItem::hideAllItems);
    menu.addSeparator();
    MenuEntry::add(&menu, ":/images/table.png", tr("Open Attribute Table"), this,
        &XSWStationItem::OpenAttributeTableSlot, shown);
    MenuEntry::add(&menu, ":/images/export.png", tr("Export Station Data"), this, &XSWStationItem::ExportData);
    MenuEntry::add(&menu, ":/images/export.png", tr("Export Stations to Shapefile"), this,
        &XSWStationItem::ExportStationsToShapefile);
    menu.addSeparator();
    MenuEntry::add(&menu, ":/images/goto.png", tr("Zoom to All Stations"), this, &XSWStationItem::ZoomToAllSWStations,
        zoom);
    MenuEntry::add(&menu, ":/images/goto.png", tr("Zoom to Selected Stations"), this,
        &XSWStationItem::ZoomToSelectedSWStations, zoom);
    menu.addSeparator();
    MenuEntry::add(&menu, ":/images/edit.png", tr("Modify..."), this, &XSWStationItem::Modify);
    menu.addSeparator();
    MenuEntry::execLayerMenu(menu, this);
}

// Menu for an empty spot on the map; nothing opens while no station is displayed. Removing
// unselected stations is enabled by displayed minus selected: 5 displayed and 5 selected gives 0,
// so it is disabled; 5 and 3 gives 2, so it is enabled.
void XSWStationItem::mapMenu()
{
    if (!m_CollectionData)
        return;
    const int displayed = m_CollectionData->DisplayedSiteCount();
    if (displayed < 1)
        return;
    const int selected = m_CollectionData->SelectedSiteCount();
    QMenu menu(swCanvasWidget());
    MenuEntry::add(&menu, ":/images/select.png", tr("Select All Stations"), this, &XSWStationItem::SelectAll);
    MenuEntry::add(&menu, ":/images/unselect.png", tr("Deselect All Stations"), this, &XSWStationItem::DeselectAll,
        selected >= 1);
    menu.addSeparator();
    MenuEntry::add(&menu, ":/images/delete_selection.png", tr("Remove Selected Stations from Display"), this,
        &XSWStationItem::RemoveSelectedStations, selected >= 1);
    MenuEntry::add(&menu, ":/images/delete.png", tr("Remove Unselected Stations from Display"), this,
        &XSWStationItem::RemoveUnselectedStations, displayed - selected >= 1);
    menu.exec(QCursor::pos());
}

// Menu for one station; a blank or whitespace-only id opens nothing. The id is stored in
// m_CurrentSWStationID before anything else, because the actions below take no argument and read
// the station from that member.
void XSWStationItem::mapFeatureMenu(const QString& featureId)
{
    if (featureId.trimmed().isEmpty() || !m_CollectionData)
        return;
    m_CurrentSWStationID = featureId;
    const bool stationSelected = m_CollectionData->IsSiteSelected(featureId);
    const int selected = m_CollectionData->SelectedSiteCount();
    const int displayed = m_CollectionData->DisplayedSiteCount();
    QMenu menu(swCanvasWidget());

    QMenu* select = menu.addMenu(tr("Select"));
    // Select Station is enabled only while this station is unselected, and Deselect Station only
    // while it is selected, so exactly one of the two is active.
    MenuEntry::add(select, ":/images/select.png", tr("Select Station"), this, &XSWStationItem::SelectSWStation,
        !stationSelected, QStringLiteral("S"));
    MenuEntry::add(select, ":/images/select.png", tr("Select All Stations"), this, &XSWStationItem::SelectAll);

    QMenu* deselect = menu.addMenu(tr("Deselect"));
    MenuEntry::add(deselect, ":/images/unselect.png", tr("Deselect Station"), this, &XSWStationItem::DeselectSWStation,
        stationSelected, QStringLiteral("V"));
    MenuEntry::add(deselect, ":/images/unselect.png", tr("Deselect All Stations"), this, &XSWStationItem::DeselectAll,
        selected >= 1);

    QMenu* remove = menu.addMenu(tr("Remove"));
    // Removing this one station is always offered; RemoveSWStation asks for confirmation itself.
    MenuEntry::add(remove, ":/images/delete.png", tr("Remove Station from Display"), this,
        &XSWStationItem::RemoveSWStation, true, QStringLiteral("R"));
    MenuEntry::add(remove, ":/images/delete_selection.png", tr("Remove Selected Stations from Display"), this,
        &XSWStationItem::RemoveSelectedStations, selected >= 1);
    MenuEntry::add(remove, ":/images/delete.png", tr("Remove Unselected Stations from Display"), this,
        &XSWStationItem::RemoveUnselectedStations, displayed - selected >= 1);
    menu.addSeparator();

    // The record is looked up by its station key; an id missing from the map yields a
    // default-constructed record, whose counts then decide the photo and document entries.
    const SWStationData station = m_CollectionData->m_Stations.value(ZSWStationData::stationKey(featureId));
    MenuEntry::add(&menu, ":/images/photo.png", tr("Photos/Images"), this, &XSWStationItem::DisplayPhotos,
        station.NumberOfPhotos > 0);
    MenuEntry::add(&menu, ":/images/document.png", tr("All Documents"), this, &XSWStationItem::DisplayDocuments,
        station.NumberOfDocuments > 0);
    QMenu* piper = menu.addMenu(QIcon(QStringLiteral(":/images/piper.png")), tr("Piper Diagram"));
    MenuEntry::add(piper, nullptr, tr("Individual Stations"), this, &XSWStationItem::DisplaySsPiperDiagram);
    MenuEntry::add(piper, nullptr, tr("Multiple Selected Stations"), this, &XSWStationItem::DisplayMsPiperDiagram);

    // The Time Series submenu is parented to the outer menu, so it is destroyed with it when this
    // method returns.
    auto* timeSeries = new XMenu(tr("Time Series"), &menu);
    timeSeries->setIcon(QIcon(QStringLiteral(":/images/chart.png")));
    menu.addMenu(timeSeries);
    MenuEntry::add(timeSeries, ":/images/flow.png", tr("Stream Flow"), this, &XSWStationItem::DisplayFlow);
    MenuEntry::add(timeSeries, ":/images/discharge.png", tr("Effluent/Water Supply"), this,
        &XSWStationItem::DisplayEffluent);
    MenuEntry::add(timeSeries, ":/images/waterquality.png", tr("Water Parameter"), this,
        &XSWStationItem::DisplayWaterQuality)
        ->setToolTip(tr("Display time-series of water quality data or\nchemical/physical parameters"));
    // The dashboard is offered to users with right 21 only.
    if (g_CurrentUser && g_CurrentUser->m_RoleIDs.contains(21)) {
        timeSeries->addSeparator();
        MenuEntry::add(timeSeries, ":/images/chart.png", tr("Multivariate Chart"), this, &XSWStationItem::DisplayCharts);
    }

    QMenu* exports = menu.addMenu(QIcon(QStringLiteral(":/images/export.png")), tr("Export"));
    MenuEntry::add(exports, ":/images/flow.png", tr("Stream Flow"), this, &XSWStationItem::FlowReport);
    MenuEntry::add(exports, ":/images/discharge.png", tr("Effluent/Water Supply"), this,
        &XSWStationItem::EffluentReport);
    MenuEntry::add(exports, ":/images/waterquality.png", tr("Water Parameter"), this,
        &XSWStationItem::WaterQualityReport);
    // exec blocks until an entry is chosen or the menu is dismissed; the chosen slot runs before
    // exec returns, while m_CurrentSWStationID still names this station.
    menu.exec(QCursor::pos());
}

void XSWStationItem::DisplayFlow()
{
    // Flow type 1 is the stream flow viewer; displayFlowViewer treats 2 as effluent and any other
    // value as stream flow.
    displayFlowViewer(1);
}

void XSWStationItem::DisplayEffluent()
{
    displayFlowViewer(2);
}

// One dialog per flow type is kept in the QPointer member bound by reference, so assigning to
// viewer fills m_EffluentViewer or m_FlowViewer. The first call builds the dialog and wires its
// closing; later calls only show the existing one again. The project is marked modified on every
// call, including re-showing, and the wait cursor is always restored.
void XSWStationItem::displayFlowViewer(int flowType)
{
    if (!g_AppData || !m_CollectionData)
        return;
    g_AppData->m_Modified = true;
    bool cursor = XUtility::setWaitCursor();
    QPointer<XFlowViewerDialog>& viewer = flowType == 2 ? m_EffluentViewer : m_FlowViewer;
    if (!viewer) {
        // Opening and showing the picked site again are one operation: a site whose series failed
        // is not asked again until it ends.
        SeriesFetchScope operation;
        viewer = new XFlowViewerDialog(GAppData::dialogParent(), this, flowType, Qt::WindowFlags());
        viewer->setModal(false);
        // The flags are set before the dialog is first shown, because setWindowFlags hides a
        // widget; showNormal below makes it visible.
        viewer->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                               | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
        viewer->setWindowTitle(XFlowViewerDialog::titleFor(flowType, m_CollectionData->m_Name));
        // The currently picked feature, if any, is fed through FeaturePicked so the new viewer
        // opens on that site inside the same fetch scope.
        if (!g_AppData->m_SelectedFeatureID.isEmpty())
            FeaturePicked(g_AppData->m_SelectedFeatureID, -1);
        // The closing signal reaches the handler for the same flow type, which drops the dialog so
        // the next call builds a fresh one.
        connect(viewer.data(), &XFlowViewerDialog::dialogClosed, this,
                flowType == 2 ? &XSWStationItem::EffluentViewerClosed : &XSWStationItem::FlowViewerClosed);
    }
    // showNormal also restores a minimised or maximised viewer. setPlotSize runs after every show,
    // not only after creation.
    viewer->showNormal();
    viewer->setPlotSize();
    XUtility::restoreCursor(cursor);
    XUtility::storeRunTimeLogEx(flowType == 2 ? QStringLiteral("XSWStationItem::DisplayEffluent")
                                     : QStringLiteral("XSWStationItem::DisplayFlow"));
}

// Runs when the flow viewer announces its closing. Deletion is deferred because the dialog is
// still emitting the signal. The pointer is cleared at once rather than waiting for the QPointer
// to clear itself, so a DisplayFlow in between builds a new dialog.
void XSWStationItem::FlowViewerClosed()
{
    if (m_FlowViewer)
        m_FlowViewer->deleteLater();
    m_FlowViewer = nullptr;
}

void XSWStationItem::EffluentViewerClosed()
{
    if (m_EffluentViewer)
        m_EffluentViewer->deleteLater();
    m_EffluentViewer = nullptr;
}

// The same create-once-then-show sequence as displayFlowViewer, for the water parameter viewer;
// here the window flags go straight to the constructor.
void XSWStationItem::DisplayWaterQuality()
{
    if (!g_AppData || !m_CollectionData)
        return;
    g_AppData->m_Modified = true;
    bool cursor = XUtility::setWaitCursor();
    if (!m_SWQViewer) {
        // Opening and showing the picked site again are one operation: a site whose series failed
        // is not asked again until it ends.
        SeriesFetchScope operation;
        m_SWQViewer = new XSWQViewerDialog(GAppData::dialogParent(), this,
            Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                | Qt::WindowCloseButtonHint);
        m_SWQViewer->setModal(false);
        m_SWQViewer->setWindowTitle(tr("Water Parameter Time Series [") + m_CollectionData->m_Name
                                    + QStringLiteral("]"));
        if (!g_AppData->m_SelectedFeatureID.isEmpty())
            FeaturePicked(g_AppData->m_SelectedFeatureID, -1);
        connect(m_SWQViewer.data(), &XSWQViewerDialog::dialogClosed, this, &XSWStationItem::SWQViewerClosed);
    }
    m_SWQViewer->showNormal();
    m_SWQViewer->setPlotSize();
    XUtility::restoreCursor(cursor);
    XUtility::storeRunTimeLogEx(QStringLiteral("XSWStationItem::DisplayWaterQuality"));
}

// Same deferred deletion and immediate clearing as FlowViewerClosed, for the water parameter
// viewer.
void XSWStationItem::SWQViewerClosed()
{
    if (m_SWQViewer)
        m_SWQViewer->deleteLater();
    m_SWQViewer = nullptr;
}

// The shown menu offers this action only to users with role 21; the slot itself checks nothing and
// leaves the dashboard to SWStationViewerSet.
void XSWStationItem::DisplayCharts()
{
    SWStationViewerSet::showDashboard(this);
}

void XSWStationItem::ChartsClosed()
{
    // The dashboard is still inside its own close handling: delete it later.
    if (QWidget* dashboard = SWStationViewerSet::openDashboard(this))
        dashboard->deleteLater();
    // m_Charts is cleared even when no dashboard was open.
    m_Charts.clear();
}

// Passes a new time period on to every open dialog. Closed viewers appear as null in the list and
// are skipped. The dashboard is told only when openDashboard finds one for this item.
void XSWStationItem::TimePeriodChanged()
{
    for (XFlowViewerDialog* viewer : { m_EffluentViewer.data(), m_FlowViewer.data() }) {
        if (viewer)
            viewer->TimePeriodChanged();
    }
    if (m_SWQViewer)
        m_SWQViewer->TimePeriodChanged();
    if (SWStationViewerSet::openDashboard(this))
        viewerSet()->dashboardTimePeriodChanged();
    // The Piper diagrams list the new period's samples of their current station; only a checked
    // collection repaints them.
    const bool checked = isChecked();
    if (m_SsPiperDialog) {
        // The single-station dialog reloads its current station and then rebuilds its control
        // table from the same station id; the multiple-station dialog only reloads.
        m_SsPiperDialog->SetCurrentStation(m_SsPiperDialog->m_CurrentSiteID, true);
        m_SsPiperDialog->PopulateControlTable(m_SsPiperDialog->m_CurrentSiteID);
        if (checked && m_SsPiperDialog->m_Plot)
            m_SsPiperDialog->m_Plot->update();
    }
    if (m_MsPiperDialog) {
        m_MsPiperDialog->SetCurrentStation(m_MsPiperDialog->m_CurrentSiteID, true);
        if (checked && m_MsPiperDialog->m_Plot)
            m_MsPiperDialog->m_Plot->update();
    }
}

// Re-titles the open viewers after the collection is renamed, using the same flow types 1 and 2 as
// displayFlowViewer. Closed viewers are skipped; a viewer opened later takes its title from
// m_CollectionData's name.
void XSWStationItem::RenameViewers(const QString& name)
{
    if (m_FlowViewer)
        m_FlowViewer->setWindowTitle(XFlowViewerDialog::titleFor(1, name));
    if (m_EffluentViewer)
        m_EffluentViewer->setWindowTitle(XFlowViewerDialog::titleFor(2, name));
    if (m_SWQViewer)
        m_SWQViewer->setWindowTitle(XSWQViewerDialog::titleFor(name));
}

// Shows the photos of the station held in m_CurrentSWStationID. The id goes through toInt, so a
// non-numeric id becomes 0. The dialog lives in its own block, so it is destroyed before the
// run-time log entry is written.
void XSWStationItem::DisplayPhotos()
{
    if (m_CurrentSWStationID.isEmpty())
        return;
    {
        // Object kind 1: a surface-water station.
        XPhotoViewerDialog dialog(GAppData::dialogParent(), 180, m_CurrentSWStationID.toInt(), 1,
            SWFileViewerFlags);
        dialog.exec();
    }
    XUtility::storeRunTimeLogEx(QStringLiteral("XSWStationItem::DisplayPhotos"));
}

void XSWStationItem::DisplayDocuments()
{
    if (m_CurrentSWStationID.isEmpty())
        return;
    {
        // The trailing 1 marks a surface-water station, as in DisplayPhotos.
        XFileViewerDialog dialog(GAppData::dialogParent(), 150, m_CurrentSWStationID.toInt(), 1,
            SWFileViewerFlags);
        dialog.exec();
    }
    XUtility::storeRunTimeLogEx(QStringLiteral("XSWStationItem::DisplayDocuments"));
}

// The title uses m_Data's name when m_Data exists and the tree text of column 0 otherwise. It
// passes whatever m_CurrentSWStationID holds at the time, which a tree menu does not set and which
// may therefore be empty.
void XSWStationItem::OpenAttributeTableSlot()
{
    const QString name = m_Data ? m_Data->m_Name : text(0);
    openAttributeTable(QStringLiteral("XSWStationItem::OpenAttributeTable"),
        QStringLiteral("SW Station Attributes [") + name + QLatin1Char(']'), m_CurrentSWStationID, true);
}

// Replaces the collection's stations with those chosen in the selection dialog; cancelling the
// dialog changes nothing. Stations are compared by station key, so differently written ids of one
// station match. Example: held "12","15", chosen "15","20" gives removed "12" and added "20".
void XSWStationItem::Modify()
{
    if (!g_AppData || !m_CollectionData)
        return;
    QStringList chosen;
    if (!SWStations::chooseStations(m_CollectionData, this, &chosen))
        return;
    bool cursor = XUtility::setWaitCursor();
    QSet<QString> chosenKeys;
    for (const QString& id : qAsConst(chosen))
        chosenKeys.insert(ZSWStationData::stationKey(id));
    QSet<QString> heldKeys;
    QStringList removed;
    for (const QString& id : qAsConst(m_CollectionData->m_StationIDs)) {
        heldKeys.insert(ZSWStationData::stationKey(id));
        if (!chosenKeys.contains(ZSWStationData::stationKey(id)))
            removed << id;
    }
    // Removal comes first and leaves both the dialogs and the collection, before any new station
    // is loaded.
    RemoveStations(removed, true, true);

    QStringList added;
    for (const QString& id : qAsConst(chosen)) {
        const QString simplified = id.simplified();
        const QString key = ZSWStationData::stationKey(simplified);
        // Skips blank ids and stations already held. Inserting into heldKeys also drops repeats
        // within chosen: "20" and " 20 " simplify to one key and load once.
        if (simplified.isEmpty() || heldKeys.contains(key))
            continue;
        heldKeys.insert(key);
        added << simplified;
    }
    // New stations that do not load are left out without a message; the removed ones stay gone.
    if (!added.isEmpty() && m_CollectionData->LoadStations(added))
        m_CollectionData->m_StationIDs << added;

    // Once the station list has changed, the flow network is fetched for the whole current list.
    // Then come the legend, the map, the dialogs and the setting table, and finally the properties
    // of a picked station of this layer are shown again.
    m_CollectionData->FetchFlowNetwork(m_CollectionData->m_StationIDs);
    legendPixmap();
    Redraw(true);
    UpdateOnMapLegend();
    viewerSet()->synchronizeStations();
    refreshSettingTable();
    const QString picked = pickedStationOfThisLayer();
    if (m_CollectionVisual && !picked.isEmpty())
        m_CollectionVisual->showFeatureProperties(picked);
    XUtility::restoreCursor(cursor);
}
