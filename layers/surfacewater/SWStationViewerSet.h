#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
class SWStationData;
class XFlowViewerDialog;
class XMsPiperDiagramDialog;
class XSWQViewerDialog;
class XSWStationViewerDialog;
class XSWStationItem;

// The dialogs open on a station collection (stream-flow, effluent and water-quality viewers, the
// chart dashboard and the multiple-station Piper diagram), seen from the selection code: each
// operation is one named change of the selection or of the collection that every open dialog
// applies in its own way, and closed dialogs are skipped.
//
// The set made with the item as its parent drives the item's open stream-flow, effluent and
// water-quality viewers, its chart dashboard and its multiple-station Piper diagram. The item owns
// its set. The chart dashboard lives in a family above the stations, so the stations reach it only
// through this seam: the set an item uses is made by a maker, and the dashboard by a factory, both
// set from above at start-up (layers/LayerFamilies.cpp). This plain set, made where no maker is
// set, knows no dashboard.
class SWStationViewerSet : public QObject
{
    Q_OBJECT
public:
    explicit SWStationViewerSet(QObject* parent = nullptr);
    ~SWStationViewerSet() override;

    // How the collection's chart dashboard is opened and found: open makes it once per item and
    // shows it (or shows the open one again), find answers the item's open one, null while closed.
    struct DashboardFactory
    {
        std::function<void(XSWStationItem*)> open;
        std::function<QWidget*(const XSWStationItem*)> find;
    };
    static void setDashboardFactory(const DashboardFactory& factory);
    // Opens the item's dashboard; nothing without the factory.
    static void showDashboard(XSWStationItem* item);
    // The item's open dashboard, null while closed or without the factory.
    static QWidget* openDashboard(const XSWStationItem* item);

    // The maker of the set an item uses (its parent is the item); the plain set without one.
    using Maker = std::function<SWStationViewerSet*(XSWStationItem*)>;
    static void setMaker(const Maker& maker);
    static SWStationViewerSet* make(XSWStationItem* item);

    // How many of the flow, effluent and water-quality viewers, the chart dashboard and the
    // multiple-station Piper diagram are open: the steps of one station of a legend class.
    virtual int openViewerCount() const;

    // One station became selected (its record, already flagged), or deselected.
    virtual void oneSelected(const QString& stationID, const SWStationData& station);
    virtual void oneDeselected(const QString& stationID);
    // One of several newly selected (deselected) stations; afterEachViewer runs once per open
    // dialog that took it. bulkAddFinished follows once at the end.
    virtual void stationAdded(const QString& stationID, const std::function<void()>& afterEachViewer);
    virtual void stationDeselected(const QString& stationID, const std::function<void()>& afterEachViewer);
    virtual void bulkAddFinished();
    // Every displayed station of the collection was deselected; cached series are kept.
    virtual void allDeselected(const QStringList& stationIDs);
    // Stations newly selected (deselected) by a rectangle or polygon.
    virtual void stationsAdded(const QStringList& stationIDs);
    virtual void stationsDeselected(const QStringList& stationIDs);
    // Selected stations of a legend class shown again.
    virtual void stationsShownAgain(const QStringList& stationIDs, bool replot);
    // Stations that leave the dialogs: one removed from the collection (its series go), or a list
    // (fromCollection: removed from the collection, their series go too).
    virtual void stationLeaves(const QString& stationID, bool replot);
    virtual void stationsLeave(const QStringList& stationIDs, bool replot, bool fromCollection);
    // The station removed from the display: the viewers and the Piper diagram show no current
    // station (empty data table and station label), the dashboard drops it.
    virtual void currentStationRemoved(const QString& stationID);
    // The water-quality viewer lists the analytes of the selected stations again.
    virtual void refreshAnalyteList();
    // The viewers and the Piper diagram bring their station lists in line with the collection.
    virtual void synchronizeStations();

    // The open dashboard follows the project's time period, takes the collection's new curve
    // names, or puts its layout into the collection's settings before they are written.
    virtual void dashboardTimePeriodChanged();
    virtual void dashboardCurveNamesChanged();
    virtual void storeDashboardLayout();

protected:
    XSWStationItem* item() const { return m_Item; }
    // The chart dashboard's part of the updates above; the plain set has no dashboard.
    virtual bool dashboardOpen() const;
    virtual void dashboardAddStation(const QString& stationID);
    virtual void dashboardAddStations(const QStringList& stationIDs);
    virtual void dashboardRemoveStation(const QString& stationID, bool dropData);
    virtual void dashboardRemoveStations(const QStringList& stationIDs, bool dropData);
    virtual void dashboardReplot();

private:
    // The open stream-flow and effluent viewers of the item, in that order.
    QList<XFlowViewerDialog*> flowViewers() const;
    // The open stream-flow, effluent and water-quality viewers, in that order.
    QList<XSWStationViewerDialog*> stationViewers() const;
    // The open water-quality viewer of the item; null when none.
    XSWQViewerDialog* quality() const;
    // The open multiple-station Piper diagram of the item; null when none.
    XMsPiperDiagramDialog* piper() const;

    XSWStationItem* m_Item;     // the parent item; null for a set made without one
};
