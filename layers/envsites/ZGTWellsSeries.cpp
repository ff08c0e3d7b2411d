// The level and quality series of a GeoTracker well collection: retrievers
// built and run on first use and kept by well id once fetched, and the
// downloads for the selected wells under the main window's progress widget.
#include "layers/envsites/ZGTWells.h"

#include "app/GAppData.h"
#include "app/XProgressBar.h"
#include "platform/HeapRetention.h"
#include "service/DBGTGWLElevationData.h"
#include "service/DBGTGWQData.h"
#include "service/FetchedSeries.h"

#include <QCoreApplication>

namespace {

// Runs fetch for every selected well in map order with the first bar
// counting them (hidden for fewer than two) and the loading flag set; the
// memory the downloads free goes back once, at the end.
template <typename Fetch>
void fetchSelectedGTWells(ZGTWells& wells, const QString& message, Fetch fetch)
{
    const HeapRetention::Operation operation;
    const int selected = wells.SelectedSiteCount();
    XProgressBar* bar = g_AppData ? g_AppData->m_ProgressBar : nullptr;
    if (bar) {
        bar->setProgress(0, selected);
        bar->setMessage(message);
        bar->show();
        if (selected < 2)
            bar->showFirstBar(false);
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (g_AppData)
        g_AppData->m_Loading = true;
    int count = 0;
    for (const GTWellRecord& well : qAsConst(wells.m_Wells)) {
        if (!well.m_Selected)
            continue;
        fetch(QString::number(well.m_WellID).trimmed());
        ++count;
        if (bar)
            bar->setValue(count);
    }
    if (bar) {
        bar->hide();
        if (count <= 1)
            bar->showFirstBar(true);
    }
    if (g_AppData)
        g_AppData->m_Loading = false;
}

} // namespace

DBGTGWLElevationData* ZGTWells::getGWLevelData(const QString& wellID)
{
    const auto well = m_Wells.constFind(wellID);
    if (well == m_Wells.constEnd() || well->m_WLCount == 0)
        return nullptr;
    if (DBGTGWLElevationData* held = m_GWLData.value(wellID))
        return held;
    if (FetchedSeries::failedInOperation(m_GWLData, wellID))
        return nullptr;
    auto* levels = new DBGTGWLElevationData(wellID.toInt(), wellLengthUnit(wellID));
    levels->m_ValueCount = well->m_WLCount;
    levels->run();
    return FetchedSeries::keep(m_GWLData, wellID, levels);
}

void ZGTWells::downloadGWLevelData()
{
    fetchSelectedGTWells(*this, QStringLiteral("Downloading groundwater level data..."),
        [this](const QString& wellID) { getGWLevelData(wellID); });
}

DBGTGWQData* ZGTWells::getGWQualityData(const QString& wellID, const QString& analyte)
{
    DBGTGWQData* results = m_GWQData.value(wellID);
    const QString failureKey = FetchedSeries::analyteKey(wellID, analyte);
    if (results || analyte.isEmpty() || FetchedSeries::failedInOperation(m_GWQData, failureKey))
        return results;
    results = new DBGTGWQData(wellID.toInt(), analyte);
    results->run();
    return FetchedSeries::keep(m_GWQData, wellID, failureKey, results);
}

void ZGTWells::downloadGWQualityData(const QString& analyte)
{
    qDeleteAll(m_GWQData);
    m_GWQData.clear();
    fetchSelectedGTWells(*this, QStringLiteral("Downloading data..."),
        [this, &analyte](const QString& wellID) { getGWQualityData(wellID, analyte); });
}
