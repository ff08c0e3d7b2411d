// A station collection's chart dashboard as its viewer set reaches it, and
// the dashboard's opening.
#include "layers/dashboards/SWStationViewers.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "layers/dashboards/QuorvelSurfaceWaterCharts.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/ZSWStationData.h"

#include <QCoreApplication>

SWStationViewers::SWStationViewers(XSWStationItem* item)
    : SWStationViewerSet(item)
{
}

bool SWStationViewers::dashboardOpen() const
{
    // The dashboard counts as open while the item exists and its dashboard pointer is non-null.
    // Every dashboard update below checks this first, so updates on a collection with no open
    // dashboard do nothing.
    return item() && item()->m_Charts;
}

void SWStationViewers::dashboardAddStation(const QString& stationID)
{
    // Each update just forwards to the dashboard's method of the same purpose.
    if (dashboardOpen())
        item()->m_Charts->AddStation(stationID);
}

void SWStationViewers::dashboardAddStations(const QStringList& stationIDs)
{
    if (dashboardOpen())
        item()->m_Charts->AddStations(stationIDs);
}

void SWStationViewers::dashboardRemoveStation(const QString& stationID, bool dropData)
{
    if (dashboardOpen())
        item()->m_Charts->RemoveStation(stationID, dropData);
}

void SWStationViewers::dashboardRemoveStations(const QStringList& stationIDs, bool dropData)
{
    if (dashboardOpen())
        item()->m_Charts->RemoveStations(stationIDs, dropData);
}

void SWStationViewers::dashboardReplot()
{
    if (dashboardOpen())
        item()->m_Charts->ReplotAllCharts();
}

void SWStationViewers::dashboardTimePeriodChanged()
{
    if (dashboardOpen())
        item()->m_Charts->TimePeriodChanged();
}

void SWStationViewers::dashboardCurveNamesChanged()
{
    if (dashboardOpen())
        item()->m_Charts->UpdateCurveNames();
}

void SWStationViewers::storeDashboardLayout()
{
    if (dashboardOpen())
        item()->m_Charts->updateSettings();
}

void SWStationViewers::showDashboard(XSWStationItem* item)
{
    // The item itself is dereferenced without a check, so callers must pass a live item.
    if (!g_AppData || !item->m_CollectionData)
        return;
    g_AppData->m_Modified = true;
    bool cursor = XUtility::setWaitCursor();
    // The dashboard is made only on the first call; later calls only re-emit the selected pick. On
    // creation, initialize runs only after the window has been shown and pending events processed.
    if (!item->m_Charts) {
        item->m_Charts = new QuorvelSurfaceWaterCharts(GAppData::dialogParent(), item,
            Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                | Qt::WindowCloseButtonHint);
        item->m_Charts->setModal(false);
        item->m_Charts->setWindowTitle(XSWStationItem::tr("Surface Water Multivariate Chart [")
                                       + item->m_CollectionData->m_Name + QStringLiteral("]"));
        // dialogClosed is connected only at creation, so a reused dashboard never gets a second
        // connection.
        QObject::connect(item->m_Charts.data(), &QuorvelSurfaceWaterCharts::dialogClosed, item,
                         &XSWStationItem::ChartsClosed);
        item->m_Charts->showNormal();
        QCoreApplication::processEvents();
        item->m_Charts->initialize();
    }
    bool picked = false;
    // The app's selected feature id is re-emitted as the item's pick only when it parses as an
    // integer; an empty or non-numeric id emits nothing.
    const int id = g_AppData->m_SelectedFeatureID.toInt(&picked);
    if (picked) {
        emit item->FeaturePickedSignal(id, -1);
        emit item->PointPickedSignal(g_AppData->m_SelectedFeatureID);
    }
    XUtility::restoreCursor(cursor);
    XUtility::storeRunTimeLogEx(QStringLiteral("XSWStationItem::DisplayCharts"));
}
