// The open dialogs of a station collection as the selection code sees them: each change of the
// selection or of the collection, applied by every open flow viewer, the water-quality viewer, the
// chart dashboard and the multiple-station Piper diagram.
#include "layers/surfacewater/SWStationViewerSet.h"

#include "charts/XTableWidget.h"
#include "layers/chemistry/XPiperPlot.h"
#include "layers/surfacewater/XFlowViewerDialog.h"
#include "layers/surfacewater/XMsPiperDiagramDialog.h"
#include "layers/surfacewater/XSWQViewerDialog.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "service/SWStationData.h"

#include <QCoreApplication>

namespace {

// To update the plot of the Piper diagram is to repaint its diagram.
void repaintStationPiper(XMsPiperDiagramDialog* piper)
{
    // A null dialog or plot means there is nothing to repaint.
    if (piper && piper->m_Plot)
        piper->m_Plot->update();
}

// A list change of the Piper diagram runs while its control table is hidden; then a repaint.
void changeStationPiperList(XMsPiperDiagramDialog* piper, const std::function<void(XMsPiperDiagramDialog*)>& change)
{
    // Without a control table the change itself is skipped, not just the hiding.
    if (!piper || !piper->m_ControlTable)
        return;
    piper->m_ControlTable->hide();
    // Pending events are processed, user input excluded, so the hide takes effect before the
    // change and the show after it, and the user cannot act in between.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    change(piper);
    repaintStationPiper(piper);
    piper->m_ControlTable->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// These function-local statics are made on first use, and the setters replace them whole.
SWStationViewerSet::DashboardFactory& dashboardFactory()
{
    static SWStationViewerSet::DashboardFactory factory;
    return factory;
}

SWStationViewerSet::Maker& stationViewerSetMaker()
{
    static SWStationViewerSet::Maker maker;
    return maker;
}

} // namespace

// m_Item is null when the parent is not a station item, and then every viewer lookup finds none.
SWStationViewerSet::SWStationViewerSet(QObject* parent)
    : QObject(parent)
    , m_Item(qobject_cast<XSWStationItem*>(parent))
{
}

SWStationViewerSet::~SWStationViewerSet() = default;

void SWStationViewerSet::setDashboardFactory(const DashboardFactory& factory)
{
    dashboardFactory() = factory;
}

// Opening does nothing, and finding gives null, until a factory with that callback is set.
void SWStationViewerSet::showDashboard(XSWStationItem* item)
{
    const DashboardFactory& factory = dashboardFactory();
    if (factory.open && item)
        factory.open(item);
}

QWidget* SWStationViewerSet::openDashboard(const XSWStationItem* item)
{
    const DashboardFactory& factory = dashboardFactory();
    return factory.find && item ? factory.find(item) : nullptr;
}

void SWStationViewerSet::setMaker(const Maker& maker)
{
    stationViewerSetMaker() = maker;
}

// A set maker decides the object; without one, a plain set is made with the item as its QObject
// parent.
SWStationViewerSet* SWStationViewerSet::make(XSWStationItem* item)
{
    if (stationViewerSetMaker())
        return stationViewerSetMaker()(item);
    return new SWStationViewerSet(item);
}

// As defined here the dashboard is never open, so every dashboard branch in this file is skipped
// and the dashboard methods below are empty.
bool SWStationViewerSet::dashboardOpen() const
{
    return false;
}

void SWStationViewerSet::dashboardAddStation(const QString&) {}
void SWStationViewerSet::dashboardAddStations(const QStringList&) {}
void SWStationViewerSet::dashboardRemoveStation(const QString&, bool) {}
void SWStationViewerSet::dashboardRemoveStations(const QStringList&, bool) {}
void SWStationViewerSet::dashboardReplot() {}
void SWStationViewerSet::dashboardTimePeriodChanged() {}
void SWStationViewerSet::dashboardCurveNamesChanged() {}
void SWStationViewerSet::storeDashboardLayout() {}

QList<XFlowViewerDialog*> SWStationViewerSet::flowViewers() const
{
    QList<XFlowViewerDialog*> open;
    if (!m_Item)
        return open;
    // Only non-null viewers are listed, the flow viewer before the effluent viewer.
    for (XFlowViewerDialog* viewer : { m_Item->m_FlowViewer.data(), m_Item->m_EffluentViewer.data() }) {
        if (viewer)
            open << viewer;
    }
    return open;
}

// Flow viewers come first, then the quality viewer; the Piper diagram is handled separately.
QList<XSWStationViewerDialog*> SWStationViewerSet::stationViewers() const
{
    QList<XSWStationViewerDialog*> open;
    for (XFlowViewerDialog* viewer : flowViewers())
        open << viewer;
    if (XSWQViewerDialog* viewer = quality())
        open << viewer;
    return open;
}

int SWStationViewerSet::openViewerCount() const
{
    // For example, both flow viewers plus the Piper diagram open give 3.
    return flowViewers().size() + (quality() ? 1 : 0) + (dashboardOpen() ? 1 : 0) + (piper() ? 1 : 0);
}

XMsPiperDiagramDialog* SWStationViewerSet::piper() const
{
    return m_Item ? m_Item->m_MsPiperDialog.data() : nullptr;
}

XSWQViewerDialog* SWStationViewerSet::quality() const
{
    return m_Item ? m_Item->m_SWQViewer.data() : nullptr;
}

void SWStationViewerSet::oneSelected(const QString& stationID, const SWStationData& station)
{
    for (XFlowViewerDialog* viewer : flowViewers()) {
        // Flow type 2 follows the station's EFShown flag; any other type follows its SFShown flag.
        const int on = viewer->m_FlowType == 2 ? station.EFShown : station.SFShown;
        // A curve is plotted only when the row was inserted and the flag is set; the scales are
        // updated after the curve is added so that they cover it.
        if (viewer->InsertRow2ControlTable(station) && on) {
            viewer->PlotWell(stationID);
            viewer->UpdateAxisScales();
            viewer->ReplotAndResetZoom();
        }
    }
    if (XSWQViewerDialog* viewer = quality()) {
        // The analyte list is refilled before the row is inserted, whether or not a curve follows.
        viewer->PopulateAnalyteList();
        if (viewer->InsertRow2ControlTable(station) && station.SWQShown) {
            viewer->CreateCurve(stationID);
            // Both curves are made before the right-axis and axis updates, so the scales see them.
            viewer->CreateFlowCurve(stationID);
            viewer->UpdateRightAxisScale();
            viewer->UpdateAxisScales();
            viewer->ReplotAndResetZoom();
        }
    }
    if (dashboardOpen())
        dashboardAddStation(stationID);
    if (XMsPiperDiagramDialog* diagram = piper()) {
        diagram->AddStation(stationID);
        diagram->SetCurrentRowOnControlTable(stationID);
        repaintStationPiper(diagram);
    }
}

// In each flow viewer and in the quality viewer, the row and curve are removed before the scales
// are recomputed and the zoom is reset.
void SWStationViewerSet::oneDeselected(const QString& stationID)
{
    for (XFlowViewerDialog* viewer : flowViewers()) {
        viewer->RemoveRowFromControlTable(stationID);
        viewer->RemoveCurve(stationID);
        viewer->UpdateAxisScales();
        viewer->ReplotAndResetZoom();
    }
    if (XSWQViewerDialog* viewer = quality()) {
        viewer->PopulateAnalyteList();
        viewer->RemoveRowFromControlTable(stationID);
        viewer->RemoveCurve(stationID);
        viewer->UpdateAxisScales();
        viewer->UpdateRightAxisScale();
        viewer->ReplotAndResetZoom();
    }
    if (dashboardOpen())
        dashboardRemoveStation(stationID, false);
    if (XMsPiperDiagramDialog* diagram = piper()) {
        diagram->RemoveStation(stationID, false);
        repaintStationPiper(diagram);
    }
}

// afterEachViewer runs once after each dialog is handled: two flow viewers, the quality viewer and
// the Piper diagram give four calls.
void SWStationViewerSet::stationAdded(const QString& stationID, const std::function<void()>& afterEachViewer)
{
    for (XSWStationViewerDialog* viewer : stationViewers()) {
        viewer->AddStation(stationID);
        if (afterEachViewer)
            afterEachViewer();
    }
    if (dashboardOpen()) {
        dashboardAddStation(stationID);
        if (afterEachViewer)
            afterEachViewer();
    }
    if (XMsPiperDiagramDialog* diagram = piper()) {
        diagram->AddStation(stationID);
        if (afterEachViewer)
            afterEachViewer();
    }
}

// Mirrors stationAdded, removing with false and calling afterEachViewer after each dialog.
void SWStationViewerSet::stationDeselected(const QString& stationID, const std::function<void()>& afterEachViewer)
{
    for (XSWStationViewerDialog* viewer : stationViewers()) {
        viewer->RemoveStation(stationID, false);
        if (afterEachViewer)
            afterEachViewer();
    }
    if (dashboardOpen()) {
        dashboardRemoveStation(stationID, false);
        if (afterEachViewer)
            afterEachViewer();
    }
    if (XMsPiperDiagramDialog* diagram = piper()) {
        diagram->RemoveStation(stationID, false);
        if (afterEachViewer)
            afterEachViewer();
    }
}

// Gives one refresh per viewer after a bulk add; the repaint helper skips a null Piper diagram.
void SWStationViewerSet::bulkAddFinished()
{
    for (XFlowViewerDialog* viewer : flowViewers())
        viewer->RefreshChart();
    if (XSWQViewerDialog* viewer = quality()) {
        viewer->PopulateAnalyteList();
        viewer->RefreshChart();
    }
    if (dashboardOpen())
        dashboardReplot();
    repaintStationPiper(piper());
}

void SWStationViewerSet::allDeselected(const QStringList& stationIDs)
{
    // Each viewer removes the list with false, then replots and repaints at once.
    for (XSWStationViewerDialog* viewer : stationViewers()) {
        viewer->RemoveStationList(stationIDs, false);
        viewer->ReplotAndResetZoom();
        viewer->repaint();
    }
    if (dashboardOpen()) {
        dashboardRemoveStations(stationIDs, false);
        dashboardReplot();
    }
    if (XMsPiperDiagramDialog* diagram = piper()) {
        diagram->RemoveStations(stationIDs, false);
        repaintStationPiper(diagram);
    }
}

void SWStationViewerSet::stationsAdded(const QStringList& stationIDs)
{
    for (XSWStationViewerDialog* viewer : stationViewers())
        viewer->AddStations(stationIDs);
    if (dashboardOpen())
        dashboardAddStations(stationIDs);
    // The Piper diagram takes the stations one by one while its control table is hidden, followed
    // by a single repaint.
    changeStationPiperList(piper(), [&stationIDs](XMsPiperDiagramDialog* diagram) {
        for (const QString& id : stationIDs)
            diagram->AddStation(id);
    });
}

void SWStationViewerSet::stationsDeselected(const QStringList& stationIDs)
{
    for (XSWStationViewerDialog* viewer : stationViewers())
        viewer->RemoveStations(stationIDs);
    if (dashboardOpen())
        dashboardRemoveStations(stationIDs, false);
    // Works like stationsAdded, removing each station with false.
    changeStationPiperList(piper(), [&stationIDs](XMsPiperDiagramDialog* diagram) {
        for (const QString& id : stationIDs)
            diagram->RemoveStation(id, false);
    });
}

// The axis scales are always updated; replot only decides whether the zoom is reset and the chart
// plotted again, while the Piper diagram is always repainted.
void SWStationViewerSet::stationsShownAgain(const QStringList& stationIDs, bool replot)
{
    for (XSWStationViewerDialog* viewer : stationViewers()) {
        for (const QString& id : stationIDs)
            viewer->AddStation(id);
        viewer->UpdateAxisScales();
        if (replot)
            viewer->ReplotAndResetZoom();
    }
    if (dashboardOpen()) {
        for (const QString& id : stationIDs)
            dashboardAddStation(id);
        if (replot)
            dashboardReplot();
    }
    if (XMsPiperDiagramDialog* diagram = piper()) {
        for (const QString& id : stationIDs)
            diagram->AddStation(id);
        repaintStationPiper(diagram);
    }
}

void SWStationViewerSet::stationLeaves(const QString& stationID, bool replot)
{
    // Each viewer drops the station's series; the second finds the cache entry gone already.
    for (XSWStationViewerDialog* viewer : stationViewers()) {
        // Passes true, as stationsLeave passes fromCollection.
        viewer->RemoveStation(stationID, true);
        viewer->UpdateAxisScales();
        if (replot)
            viewer->ReplotAndResetZoom();
    }
    if (dashboardOpen())
        dashboardRemoveStation(stationID, true);
    if (XMsPiperDiagramDialog* diagram = piper()) {
        diagram->RemoveStation(stationID, true);
        repaintStationPiper(diagram);
    }
}

void SWStationViewerSet::stationsLeave(const QStringList& stationIDs, bool replot, bool fromCollection)
{
    for (XSWStationViewerDialog* viewer : stationViewers()) {
        viewer->RemoveStationList(stationIDs, fromCollection);
        viewer->UpdateAxisScales();
        // A viewer whose current station is among those leaving drops it, so it keeps no current
        // station that is gone.
        if (stationIDs.contains(viewer->m_CurrentStationID))
            viewer->ClearCurrentStation();
        if (replot)
            viewer->ReplotAndResetZoom();
    }
    // The dashboard always gets false, whatever fromCollection is.
    if (dashboardOpen())
        dashboardRemoveStations(stationIDs, false);
    if (XMsPiperDiagramDialog* diagram = piper()) {
        diagram->RemoveStations(stationIDs, fromCollection);
        repaintStationPiper(diagram);
    }
}

void SWStationViewerSet::currentStationRemoved(const QString& stationID)
{
    // Every viewer clears its current station whatever the id, and the Piper diagram clears its
    // data tab.
    for (XSWStationViewerDialog* viewer : stationViewers())
        viewer->ClearCurrentStation();
    if (dashboardOpen())
        dashboardRemoveStation(stationID, false);
    if (XMsPiperDiagramDialog* diagram = piper())
        diagram->ClearDataTab();
}

// Only the quality viewer keeps an analyte list here.
void SWStationViewerSet::refreshAnalyteList()
{
    if (XSWQViewerDialog* viewer = quality())
        viewer->PopulateAnalyteList();
}

void SWStationViewerSet::synchronizeStations()
{
    // Only the station viewers and the Piper diagram are synchronized; the dashboard is not told.
    for (XSWStationViewerDialog* viewer : stationViewers())
        viewer->SynchronizeStations();
    if (XMsPiperDiagramDialog* diagram = piper())
        diagram->SyncStationsWithCollection();
}
