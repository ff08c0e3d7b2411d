// The named viewer updates of a well collection, applied by each open
// viewer of the owning item in its own way, and the opening of its chart
// dashboard.
#include "layers/dashboards/WellViewers.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "charts/XTableWidget.h"
#include "layers/chemistry/XIndividualSitePiperPlot.h"
#include "layers/chemistry/XMwPiperDiagramDialog.h"
#include "layers/chemistry/XPiperPlot.h"
#include "layers/chemistry/XSwPiperDiagramDialog.h"
#include "layers/crosssection/XSectionViewerDialog.h"
#include "layers/dashboards/QuorvelGroundwaterCharts.h"
#include "layers/wellcharts/XGWProductionViewerDialog.h"
#include "layers/wellcharts/XWEViewerDialog.h"
#include "layers/wellcharts/XWLViewerDialog.h"
#include "layers/wellcharts/XWQViewerDialog.h"
#include "layers/wells/CrossSectionBaseline.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"

#include <QCoreApplication>

WellViewers::WellViewers(XStationItem* item)
    : WellViewerSet(item)
{
}

namespace {
// The open groundwater-level viewer of the item, null when none is open.
XWLViewerDialog* openLevelViewer(const XStationItem* item)
{
    // The viewer helpers below all return null for a null item, so callers need not check item()
    // first.
    return item ? item->m_WLViewer : nullptr;
}

// The open quality viewer of the item, null when none is open.
XWQViewerDialog* openQualityViewer(const XStationItem* item)
{
    return item ? item->m_WQViewer : nullptr;
}

// The open well viewers of the item, the level viewer first.
QList<XWellViewerDialog*> openWellViewers(const XStationItem* item)
{
    // The list keeps the order WL, WP, WQ, WE, and each loop over it updates the viewers in that
    // order.
    QList<XWellViewerDialog*> viewers;
    if (!item)
        return viewers;
    if (item->m_WLViewer)
        viewers << item->m_WLViewer.data();
    if (item->m_WPViewer)
        viewers << item->m_WPViewer.data();
    if (item->m_WQViewer)
        viewers << item->m_WQViewer.data();
    if (item->m_WEViewer)
        viewers << item->m_WEViewer.data();
    return viewers;
}

// The open chart dashboard of the item, null when none is open.
QuorvelGroundwaterCharts* openDashboard(const XStationItem* item)
{
    // data() on the QPointer gives null once the dashboard has been destroyed, so a closed
    // dashboard is skipped.
    return item ? item->m_ChartsDialog.data() : nullptr;
}

// The open multiple-well Piper dialog of the item, null when none is open.
XMwPiperDiagramDialog* openMwPiper(const XStationItem* item)
{
    return item ? item->m_MwPiperDialog.data() : nullptr;
}

// The open single-well Piper dialog of the item, null when none is open.
XSwPiperDiagramDialog* openSwPiper(const XStationItem* item)
{
    return item ? item->m_SwPiperDialog.data() : nullptr;
}

// To update the plot of a Piper dialog is to repaint its diagram.
void repaintPiper(XMwPiperDiagramDialog* piper)
{
    // The repaint is skipped when the dialog has no plot.
    if (piper && piper->m_Plot)
        piper->m_Plot->update();
}

// A list update of the Piper dialog runs while its control table is hidden.
void updatePiperList(XMwPiperDiagramDialog* piper, const std::function<void(XMwPiperDiagramDialog*)>& change)
{
    // A dialog without a control table gets no update at all, not even the change itself.
    if (!piper || !piper->m_ControlTable)
        return;
    // The table is hidden while the change runs. Events are processed with user input excluded, so
    // the table is not used while half-updated.
    piper->m_ControlTable->hide();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    change(piper);
    // Both the table viewport and the plot are repainted before the table is shown again.
    piper->m_ControlTable->viewport()->update();
    repaintPiper(piper);
    piper->m_ControlTable->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The listed wells changed: the quality viewer lists their analytes again, and the multiple-well
// Piper dialog takes the change and repaints.
void wellListChanged(const XStationItem* item, const std::function<void(XMwPiperDiagramDialog*)>& piperChange)
{
    // The quality viewer rebuilds its analyte list from the new set of wells.
    if (XWQViewerDialog* quality = openQualityViewer(item))
        quality->PopulateAnalyteList();
    if (XMwPiperDiagramDialog* piper = openMwPiper(item)) {
        // The dialog's change is applied before its repaint, so the repaint shows the new list.
        piperChange(piper);
        repaintPiper(piper);
    }
}

// Whether the viewer's current well is one of the wells.
bool viewerShowsOneOf(const QString& currentWellID, const QStringList& wellIDs)
{
    // A viewer with no current well never matches. Both sides pass through wellKey before
    // comparing, so two spellings of one well's id still match.
    if (currentWellID.isEmpty())
        return false;
    const QString key = ZStationData::wellKey(currentWellID);
    for (const QString& id : wellIDs) {
        if (ZStationData::wellKey(id) == key)
            return true;
    }
    return false;
}
} // namespace

int WellViewers::openViewerCount() const
{
    // The count is the open well viewers, plus one for the multiple-well Piper dialog and one for
    // the dashboard; the single-well Piper and cross-section dialogs are not counted. Example:
    // with WL and WQ open and a dashboard, it returns 3.
    return openWellViewers(item()).size() + (openMwPiper(item()) ? 1 : 0) + (openDashboard(item()) ? 1 : 0);
}

// The record passed in is ignored; the collection's own record is used instead.
void WellViewers::selectOneWell(const QString& wellID, const WellData&)
{
    XStationItem* owner = item();
    if (!owner || !owner->m_CollectionData)
        return;
    // The viewers list the collection's own record.
    auto well = owner->m_CollectionData->m_Wells.find(ZStationData::wellKey(wellID));
    // A well the collection lacks changes no viewer, dashboard or Piper dialog.
    if (well == owner->m_CollectionData->m_Wells.end())
        return;
    if (QuorvelGroundwaterCharts* dashboard = openDashboard(owner))
        dashboard->AddWell(wellID);
    // A well without a series gets no curve from PlotWell.
    for (XWellViewerDialog* viewer : openWellViewers(owner)) {
        // A curve is plotted and the chart updated only when the row insert returns true and the
        // viewer shows that well.
        if (viewer->InsertRow2ControlTable(&*well) && viewer->showsWell(*well)) {
            viewer->plotAddedWell(wellID);
            viewer->UpdateChart();
        }
    }
    // The Piper dialog adds the well and also makes it the current row of its table.
    wellListChanged(owner, [&wellID](XMwPiperDiagramDialog* piper) {
        piper->AddWell(wellID);
        piper->SetCurrentRowOnControlTable(wellID);
    });
}

void WellViewers::deselectOneWell(const QString& wellID)
{
    // Each viewer drops the well's row and curve, rescales both axes and replots with the zoom
    // reset.
    if (QuorvelGroundwaterCharts* dashboard = openDashboard(item()))
        dashboard->RemoveWell(wellID);
    for (XWellViewerDialog* viewer : openWellViewers(item())) {
        viewer->RemoveRowFromControlTable(wellID);
        viewer->RemoveCurve(wellID);
        viewer->UpdateAxisScales();
        viewer->UpdateRightAxisScale();
        viewer->ReplotAndResetZoom();
    }
    wellListChanged(item(), [&wellID](XMwPiperDiagramDialog* piper) { piper->RemoveWell(wellID, false); });
}

// Nothing is replotted here; afterAdding does the refresh and replot for the wells added this way.
void WellViewers::addOneByOne(const QString& wellID)
{
    for (XWellViewerDialog* viewer : openWellViewers(item()))
        viewer->AddWell(wellID);
    if (XMwPiperDiagramDialog* piper = openMwPiper(item()))
        piper->AddWell(wellID);
    if (QuorvelGroundwaterCharts* dashboard = openDashboard(item()))
        dashboard->AddWell(wellID);
}

// Viewers refresh and the dashboard replots. The Piper table's viewport is repainted only when
// withPiperTable is set, but the plot always is.
void WellViewers::afterAdding(bool withPiperTable)
{
    for (XWellViewerDialog* viewer : openWellViewers(item()))
        viewer->RefreshChart();
    if (QuorvelGroundwaterCharts* dashboard = openDashboard(item()))
        dashboard->ReplotAllCharts();
    if (XMwPiperDiagramDialog* piper = openMwPiper(item())) {
        if (withPiperTable && piper->m_ControlTable)
            piper->m_ControlTable->viewport()->update();
        repaintPiper(piper);
    }
}

// The Piper additions run under updatePiperList, with the table hidden during the change.
void WellViewers::addList(const QStringList& wellIDs)
{
    for (XWellViewerDialog* viewer : openWellViewers(item()))
        viewer->AddWells(wellIDs);
    if (QuorvelGroundwaterCharts* dashboard = openDashboard(item()))
        dashboard->AddWells(wellIDs);
    updatePiperList(openMwPiper(item()), [&wellIDs](XMwPiperDiagramDialog* piper) {
        for (const QString& id : wellIDs)
            piper->AddWell(id);
    });
}

void WellViewers::removeList(const QStringList& wellIDs)
{
    for (XWellViewerDialog* viewer : openWellViewers(item()))
        viewer->RemoveWells(wellIDs);
    if (QuorvelGroundwaterCharts* dashboard = openDashboard(item()))
        dashboard->RemoveWells(wellIDs);
    updatePiperList(openMwPiper(item()), [&wellIDs](XMwPiperDiagramDialog* piper) {
        for (const QString& id : wellIDs)
            piper->RemoveWell(id, false);
    });
}

// Unlike removeList, the dashboard is replotted here. The viewers drop the wells with dropData
// false, replot and repaint.
void WellViewers::deselectAll(const QStringList& wellIDs)
{
    if (QuorvelGroundwaterCharts* dashboard = openDashboard(item())) {
        dashboard->RemoveWells(wellIDs);
        dashboard->ReplotAllCharts();
    }
    for (XWellViewerDialog* viewer : openWellViewers(item())) {
        viewer->RemoveWellList(wellIDs, false);
        viewer->ReplotAndResetZoom();
        viewer->repaint();
    }
    wellListChanged(item(), [&wellIDs](XMwPiperDiagramDialog* piper) { piper->RemoveWells(wellIDs, false); });
}

void WellViewers::removeOneFromDisplay(const QString& wellID, bool replot)
{
    if (QuorvelGroundwaterCharts* dashboard = openDashboard(item()))
        dashboard->RemoveWell(wellID);
    for (XWellViewerDialog* viewer : openWellViewers(item())) {
        // The well's series goes: a data table showing it must let go first.
        if (viewerShowsOneOf(viewer->m_CurrentWellID, { wellID }))
            viewer->ClearCurrentWell();
        // The well is removed from the viewer with true as the second argument, unlike
        // deselectOneWell and removeFromEachViewer, which pass false.
        viewer->RemoveWell(wellID, true);
        viewer->UpdateAxisScales();
        // Axes are always rescaled, but without replot the replot and zoom reset are left to the
        // caller.
        if (replot)
            viewer->ReplotAndResetZoom();
    }
    wellListChanged(item(), [&wellID](XMwPiperDiagramDialog* piper) { piper->RemoveWell(wellID, true); });
}

// dropData reaches the viewers and the Piper dialog; the dashboard's RemoveWells takes no such
// flag.
void WellViewers::removeListFromDisplay(const QStringList& wellIDs, bool replot, bool dropData)
{
    if (QuorvelGroundwaterCharts* dashboard = openDashboard(item()))
        dashboard->RemoveWells(wellIDs);
    for (XWellViewerDialog* viewer : openWellViewers(item())) {
        if (viewerShowsOneOf(viewer->m_CurrentWellID, wellIDs))
            viewer->ClearCurrentWell();
        viewer->RemoveWellList(wellIDs, dropData);
        viewer->UpdateAxisScales();
        if (replot)
            viewer->ReplotAndResetZoom();
    }
    wellListChanged(
        item(), [&wellIDs, dropData](XMwPiperDiagramDialog* piper) { piper->RemoveWells(wellIDs, dropData); });
}

void WellViewers::addListBack(const QStringList& wellIDs, bool replot)
{
    if (QuorvelGroundwaterCharts* dashboard = openDashboard(item())) {
        for (const QString& id : wellIDs)
            dashboard->AddWell(id);
        // Wells are added one by one; the single replot at the end happens only when replot is
        // set.
        if (replot)
            dashboard->ReplotAllCharts();
    }
    for (XWellViewerDialog* viewer : openWellViewers(item())) {
        for (const QString& id : wellIDs)
            viewer->AddWell(id);
        viewer->UpdateAxisScales();
        if (replot)
            viewer->ReplotAndResetZoom();
    }
    wellListChanged(item(), [&wellIDs](XMwPiperDiagramDialog* piper) {
        for (const QString& id : wellIDs)
            piper->AddWell(id);
    });
}

// Only the well viewers and the multiple-well Piper dialog clear their current well; the dashboard
// and the single-well Piper dialog keep theirs.
void WellViewers::clearCurrentWell()
{
    for (XWellViewerDialog* viewer : openWellViewers(item()))
        viewer->ClearCurrentWell();
    if (XMwPiperDiagramDialog* piper = openMwPiper(item()))
        piper->ClearDataTab();
}

// advance runs once for each viewer, Piper dialog or dashboard updated, which matches
// openViewerCount. Example: with WL, WQ and a dashboard open, it runs 3 times.
void WellViewers::addToEachViewer(const QString& wellID, const std::function<void()>& advance)
{
    for (XWellViewerDialog* viewer : openWellViewers(item())) {
        viewer->AddWell(wellID);
        advance();
    }
    if (XMwPiperDiagramDialog* piper = openMwPiper(item())) {
        piper->AddWell(wellID);
        advance();
    }
    if (QuorvelGroundwaterCharts* dashboard = openDashboard(item())) {
        dashboard->AddWell(wellID);
        advance();
    }
}

// Same order and advance count as addToEachViewer.
void WellViewers::removeFromEachViewer(const QString& wellID, const std::function<void()>& advance)
{
    for (XWellViewerDialog* viewer : openWellViewers(item())) {
        viewer->RemoveWell(wellID, false);
        advance();
    }
    if (XMwPiperDiagramDialog* piper = openMwPiper(item())) {
        piper->RemoveWell(wellID, false);
        advance();
    }
    if (QuorvelGroundwaterCharts* dashboard = openDashboard(item())) {
        dashboard->RemoveWell(wellID);
        advance();
    }
}

void WellViewers::timePeriodChanged()
{
    for (XWellViewerDialog* viewer : openWellViewers(item()))
        viewer->TimePeriodChanged();
    if (QuorvelGroundwaterCharts* dashboard = openDashboard(item()))
        dashboard->TimePeriodChanged();
    // The Piper dialogs list the new period's samples of their current well; only a checked
    // collection repaints.
    const bool checked = item() && item()->isChecked();
    if (XMwPiperDiagramDialog* piper = openMwPiper(item())) {
        // Re-setting the current well with true lists the new period's samples for it.
        piper->SetCurrentWell(piper->m_CurrentSiteID, true);
        if (checked)
            repaintPiper(piper);
    }
    if (XSwPiperDiagramDialog* piper = openSwPiper(item())) {
        piper->SetCurrentWell(piper->m_CurrentSiteID, true);
        // The single-well dialog also rebuilds its control table for the same well.
        piper->PopulateControlTable(piper->m_CurrentSiteID);
        if (checked && piper->m_Plot)
            piper->m_Plot->update();
    }
}

void WellViewers::collectionRenamed(const QString& name)
{
    // Only these four titles follow a rename; the dashboard and the other well viewers keep their
    // titles.
    if (XWLViewerDialog* level = openLevelViewer(item()))
        level->setWindowTitle(tr("Groundwater Level Elevation Time Series [") + name + QStringLiteral("]"));
    if (XWQViewerDialog* quality = openQualityViewer(item()))
        quality->setWindowTitle(tr("GW Quality/Subsurface Parameter Time Series [") + name + QStringLiteral("]"));
    if (XMwPiperDiagramDialog* piper = openMwPiper(item()))
        piper->setWindowTitle(tr("Multiple-Well Piper Diagram [") + name + QStringLiteral("]"));
    if (XSwPiperDiagramDialog* piper = openSwPiper(item()))
        piper->setWindowTitle(tr("Single-Well Piper Diagram [") + name + QStringLiteral("]"));
}

void WellViewers::synchronizeWells()
{
    // Only the level and quality viewers and the multiple-well Piper dialog resynchronize with the
    // collection.
    if (XWLViewerDialog* level = openLevelViewer(item()))
        level->SynchronizeWells();
    if (XWQViewerDialog* quality = openQualityViewer(item()))
        quality->SynchronizeWells();
    if (XMwPiperDiagramDialog* piper = openMwPiper(item()))
        piper->SyncWellsWithCollection();
}

void WellViewers::updateAliasColumn()
{
    for (XWellViewerDialog* viewer : openWellViewers(item()))
        viewer->UpdateAliasColumn();
    if (XMwPiperDiagramDialog* piper = openMwPiper(item()))
        piper->UpdateAliasColumn();
}

// A label change only renames the dashboard's curves.
void WellViewers::labelChanged()
{
    if (QuorvelGroundwaterCharts* dashboard = openDashboard(item()))
        dashboard->UpdateCurveNames();
}

void WellViewers::refreshCrossSection()
{
    // The local copy shadows the member function within the body.
    XStationItem* item = this->item();
    if (!item || !item->m_CrossSectionDialog)
        return;
    // The current baseline is reloaded only while the collection still lists it, but the
    // cross-section is updated either way.
    if (item->m_CurrentBaseline && item->m_CollectionData
        && item->m_CollectionData->m_Baselines.contains(item->m_CurrentBaseline))
        item->m_CurrentBaseline->LoadData();
    item->m_CrossSectionDialog->UpdateCrossSection();
}

void WellViewers::crossSectionTimePeriodChanged()
{
    if (item() && item()->m_CrossSectionDialog)
        item()->m_CrossSectionDialog->TimePeriodChanged();
}

void WellViewers::storeDashboardLayout()
{
    if (QuorvelGroundwaterCharts* dashboard = openDashboard(item()))
        dashboard->updateSettings();
}

void WellViewers::showDashboard(XStationItem* item)
{
    // The item is dereferenced without a check, so callers must pass a live item.
    if (!g_AppData || !item->m_CollectionData)
        return;
    g_AppData->m_Modified = true;
    bool cursor = XUtility::setWaitCursor();
    // The dashboard is made only on the first call. It is shown and pending events processed
    // before initialize runs.
    if (!item->m_ChartsDialog) {
        // Title bar, system menu, minimise, maximise and close buttons.
        const Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
        item->m_ChartsDialog = new QuorvelGroundwaterCharts(GAppData::dialogParent(), item, flags);
        item->m_ChartsDialog->setWindowTitle(XStationItem::tr("Groundwater Multivariate Chart [") + item->m_CollectionData->m_Name
                                             + QStringLiteral("]"));
        item->m_ChartsDialog->setModal(false);
        item->m_ChartsDialog->showNormal();
        QCoreApplication::processEvents();
        item->m_ChartsDialog->initialize();
    }
    // The connection is made on every call; Qt::UniqueConnection keeps a reused dashboard from
    // getting duplicate connections.
    QObject::connect(item->m_ChartsDialog, &QuorvelGroundwaterCharts::dialogClosed, item, &XStationItem::ChartsClosed,
                     Qt::UniqueConnection);
    // An empty result means no well of this layer is picked, so no pick is emitted. Otherwise the
    // id is re-emitted as both the item's well pick and its point pick.
    const QString picked = item->pickedWellOfThisLayer();
    if (!picked.isEmpty()) {
        emit item->WellPickedSignal(picked.toInt(), -1);
        emit item->PointPickedSignal(picked);
    }
    // The log entry is written before the wait cursor is restored.
    XUtility::storeRunTimeLogEx(QStringLiteral("XStationItem::DisplayCharts"));
    XUtility::restoreCursor(cursor);
}
