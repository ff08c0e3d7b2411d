#pragma once

#include "layers/surfacewater/SWStationViewerSet.h"

class XSWStationItem;

// The viewer set of a station collection with its chart dashboard known: the
// set's updates reach the item's open dashboard as well as its viewers and
// Piper diagram. Made for every item through the set's maker.
class SWStationViewers : public SWStationViewerSet
{
    Q_OBJECT
public:
    explicit SWStationViewers(XSWStationItem* item);

    // Opens the collection's chart dashboard, or shows the open one again.
    static void showDashboard(XSWStationItem* item);

    void dashboardTimePeriodChanged() override;
    void dashboardCurveNamesChanged() override;
    void storeDashboardLayout() override;

protected:
    bool dashboardOpen() const override;
    void dashboardAddStation(const QString& stationID) override;
    void dashboardAddStations(const QStringList& stationIDs) override;
    void dashboardRemoveStation(const QString& stationID, bool dropData) override;
    void dashboardRemoveStations(const QStringList& stationIDs, bool dropData) override;
    void dashboardReplot() override;
};
