// The per-station series of a station collection: fetched on first use and kept for the viewers,
// the exports and the dashboard once fetched, and downloaded for all selected stations with progress.
#include "layers/surfacewater/ZSWStationData.h"

#include "app/CacheWriteBatch.h"
#include "app/GAppData.h"
#include "framework/SiteDownloadProgress.h"
#include "service/DBSWFlowData.h"
#include "service/DBSWQData.h"
#include "service/FetchedSeries.h"

#include <QCoreApplication>

DBSWFlowData* ZSWStationData::GetFlowData(const QString& stationID)
{
    QCoreApplication::processEvents();
    const QString key = stationKey(stationID);
    if (DBSWFlowData* held = m_FlowDataCache.value(key))
        return held;
    if (FetchedSeries::failedInOperation(m_FlowDataCache, key))
        return nullptr;
    auto* retriever = new DBSWFlowData(key.toInt(), GetFlowUnitID(key), GetEffluentUnitID(key));
    retriever->run();
    return FetchedSeries::keep(m_FlowDataCache, key, retriever);
}

DBSWQData* ZSWStationData::GetSWQData(const QString& stationID, const QString& analyteID, bool reload)
{
    const QString key = stationKey(stationID);
    if (reload)
        delete m_SWQDataCache.take(key);
    else if (DBSWQData* held = m_SWQDataCache.value(key))
        return held;
    const QString failureKey = FetchedSeries::analyteKey(key, analyteID);
    if (analyteID.isEmpty() || FetchedSeries::failedInOperation(m_SWQDataCache, failureKey))
        return nullptr;
    auto* retriever = new DBSWQData(key.toInt(), analyteID.toInt(), -1);
    retriever->m_UseCache = true;
    retriever->run();
    return FetchedSeries::keep(m_SWQDataCache, key, failureKey, retriever);
}

void ZSWStationData::downloadSelected(const QString& message, bool stepping,
    const std::function<void(const QString&)>& fetch)
{
    const int total = SelectedSiteCount();
    SiteDownloadProgress progress(message, total, SiteDownloadProgress::SingleSite::BarHidden);
    // The ids first: fetching lets events run, which must not find the walk half-way.
    QStringList ids;
    for (const SWStationData& station : qAsConst(m_Stations)) {
        if (station.Selected)
            ids.append(QString::number(station.SWStationID));
    }
    // The series of all the stations reach the cache file in one commit.
    CacheWriteBatch batch(g_AppData ? g_AppData->m_Cache : nullptr);
    int done = 0;
    for (const QString& id : qAsConst(ids)) {
        fetch(id);
        ++done;
        // One station leaves the hidden bar as it is.
        if (total < 2)
            continue;
        if (stepping)
            progress.step();
        else
            progress.setDone(done);
    }
    progress.finish();
}

void ZSWStationData::DownloadFlowData()
{
    downloadSelected(QStringLiteral("Downloading flow data..."), true, [this](const QString& id) { GetFlowData(id); });
}

void ZSWStationData::DownloadSWQData(const QString& analyteID)
{
    dropQualitySeries();
    downloadSelected(QStringLiteral("Downloading data..."), false,
        [this, &analyteID](const QString& id) { GetSWQData(id, analyteID, true); });
}

void ZSWStationData::dropQualitySeries()
{
    // Each entry leaves the cache before its retriever is deleted.
    for (const QString& key : m_SWQDataCache.keys())
        delete m_SWQDataCache.take(key);
}
