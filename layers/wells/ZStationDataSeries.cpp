// The per-well series of a well collection: fetched on first use, kept for
// the viewers once fetched, and downloaded for all selected wells with progress.
#include "layers/wells/ZStationData.h"

#include "app/CacheWriteBatch.h"
#include "app/GAppData.h"
#include "app/XUtility.h"
#include "framework/SiteDownloadProgress.h"
#include "service/DBGWLElevationData.h"
#include "service/DBGWProductionData.h"
#include "service/DBGWQData.h"
#include "service/DBWellEfficiencyData.h"
#include "service/DBWellPerforationData.h"
#include "service/FetchedSeries.h"


namespace {

// Runs a retriever to its end behind the wait cursor.
template <typename Retriever>
void fetchWithWaitCursor(Retriever* retriever)
{
    // Passing back the flag from setWaitCursor lets restoreCursor undo only what this call set;
    // the run happens in between and returns only when the retriever has finished.
    bool cursorSet = XUtility::setWaitCursor();
    retriever->run();
    XUtility::restoreCursor(cursorSet);
}

// QHash::take removes the entry and gives a null pointer when the key is absent, so deleting the
// result is harmless for a well that was never fetched.
template <typename Retriever>
void dropEntries(QHash<QString, Retriever*>& cache, const QString& key)
{
    delete cache.take(key);
}

} // namespace

// A whitespace-only id gives null at once. Without reload, a held series is handed back with no
// fetch; with reload, it is deleted and fetched again. A key already marked as failed gives null
// without a new query.
DBGWLElevationData* ZStationData::getGWLevelData(const QString& wellID, bool reload)
{
    if (wellID.simplified().isEmpty())
        return nullptr;
    const QString key = wellKey(wellID);
    if (reload)
        dropEntries(m_LevelCache, key);
    else if (DBGWLElevationData* held = m_LevelCache.value(key))
        return held;
    if (FetchedSeries::failedInOperation(m_LevelCache, key))
        return nullptr;
    // The retriever gets the well number parsed from the key and the length unit recorded for that
    // well.
    auto* retriever = new DBGWLElevationData(key.toInt(), lengthUnitOf(key));
    retriever->m_UseCache = true;
    fetchWithWaitCursor(retriever);
    return FetchedSeries::keep(m_LevelCache, key, retriever);
}

// Works like getGWLevelData, with the production unit of the well in place of its length unit.
DBGWProductionData* ZStationData::getGWProductionData(const QString& wellID, bool reload)
{
    if (wellID.simplified().isEmpty())
        return nullptr;
    const QString key = wellKey(wellID);
    if (reload)
        dropEntries(m_ProductionCache, key);
    else if (DBGWProductionData* held = m_ProductionCache.value(key))
        return held;
    if (FetchedSeries::failedInOperation(m_ProductionCache, key))
        return nullptr;
    auto* retriever = new DBGWProductionData(key.toInt(), productionUnitOf(key));
    retriever->m_UseCache = true;
    fetchWithWaitCursor(retriever);
    return FetchedSeries::keep(m_ProductionCache, key, retriever);
}

// The held series is looked up by the well alone, but a failure is recorded under the well and the
// analyte together. An empty analyte gives null only after the held entry has been checked, so a
// held series is still returned for it.
DBGWQData* ZStationData::getGWQualityData(const QString& wellID, const QString& analyteID, bool reload)
{
    const QString key = wellKey(wellID);
    if (reload)
        dropEntries(m_QualityCache, key);
    else if (DBGWQData* held = m_QualityCache.value(key))
        return held;
    const QString failureKey = FetchedSeries::analyteKey(key, analyteID);
    if (analyteID.isEmpty() || FetchedSeries::failedInOperation(m_QualityCache, failureKey))
        return nullptr;
    auto* retriever = new DBGWQData(key.toInt(), analyteID.toInt(), lengthUnitOf(key));
    retriever->m_UseCache = true;
    fetchWithWaitCursor(retriever);
    // With reload, the result goes through orNull instead of keep, so downloadGWQualityData can
    // delete what comes back.
    return reload ? FetchedSeries::orNull(m_QualityCache, failureKey, retriever)
                  : FetchedSeries::keep(m_QualityCache, key, failureKey, retriever);
}

// Has no reload path: once a well's series is held, it is returned for every later call.
DBWellEfficiencyData* ZStationData::getWellEfficiencyData(const QString& wellID)
{
    const QString key = wellKey(wellID);
    if (DBWellEfficiencyData* held = m_EfficiencyCache.value(key))
        return held;
    if (FetchedSeries::failedInOperation(m_EfficiencyCache, key))
        return nullptr;
    auto* retriever = new DBWellEfficiencyData(key.toInt(), -1);
    fetchWithWaitCursor(retriever);
    return FetchedSeries::keep(m_EfficiencyCache, key, retriever);
}

// A well whose perforations are already in the map is never fetched again. After a failed run,
// nothing is stored, so the next call tries again.
void ZStationData::getWellPerforations(const QString& wellID)
{
    const QString key = wellKey(wellID);
    if (m_Perforations.contains(key))
        return;
    DBWellPerforationData retriever(-1);
    retriever.m_WellIDs = QStringList { key };
    retriever.run();
    if (retriever.m_Status != dataRetriever::StatusDone)
        return;
    // The records change hands: the collection owns them from now on.
    m_Perforations.insert(key, retriever.m_Records);
    // Emptying the retriever's list leaves the collection as the only holder of the records.
    retriever.m_Records.clear();
}

// Any previous retriever is deleted first. On success, the new one stays in
// m_PerforationRetriever. On failure, it is deleted and the member is set to null, so it never
// points at a freed object.
bool ZStationData::loadWellPerforations(const QStringList& wellIDs)
{
    delete m_PerforationRetriever;
    m_PerforationRetriever = new DBWellPerforationData(-1);
    m_PerforationRetriever->m_WellIDs = wellIDs;
    m_PerforationRetriever->run();
    if (m_PerforationRetriever->m_Status == dataRetriever::StatusDone)
        return true;
    delete m_PerforationRetriever;
    m_PerforationRetriever = nullptr;
    return false;
}

// Runs fetch once for each selected well, in the order of m_Wells, and moves the progress bar
// after each call. With three selected wells, setDone receives 1, 2 and 3.
void ZStationData::downloadSelected(const QString& message, const std::function<void(const QString&)>& fetch)
{
    SiteDownloadProgress progress(message, SelectedSiteCount(), SiteDownloadProgress::SingleSite::BarAndLabelHidden);
    // The ids first: the progress report lets events run, which must not find the walk half-way.
    QStringList ids;
    for (const WellData& well : qAsConst(m_Wells)) {
        if (well.Selected)
            ids.append(QString::number(well.WellID).simplified());
    }
    // The blocks of all the wells reach the cache file in one commit.
    CacheWriteBatch batch(g_AppData ? g_AppData->m_Cache : nullptr);
    int done = 0;
    for (const QString& id : qAsConst(ids)) {
        fetch(id);
        progress.setDone(++done);
    }
    progress.finish();
}

void ZStationData::downloadGWLevelData()
{
    downloadSelected(QStringLiteral("Downloading groundwater level data..."),
        [this](const QString& id) { getGWLevelData(id, false); });
}

void ZStationData::downloadGWProductionData()
{
    downloadSelected(QStringLiteral("Downloading groundwater production data..."),
        [this](const QString& id) { getGWProductionData(id, false); });
}

void ZStationData::downloadGWQualityData(const QString& analyteID)
{
    // Every held quality series is deleted before the download, so a series for another analyte
    // cannot be returned from the cache.
    qDeleteAll(m_QualityCache);
    m_QualityCache.clear();
    // The fetched series land in the local cache store; the retrievers are not kept.
    downloadSelected(QStringLiteral("Downloading data..."),
        [this, &analyteID](const QString& id) { delete getGWQualityData(id, analyteID, true); });
}

void ZStationData::downloadWellEfficiencyData()
{
    downloadSelected(QStringLiteral("Downloading well efficiency data..."),
        [this](const QString& id) { getWellEfficiencyData(id); });
}
