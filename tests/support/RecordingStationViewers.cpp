/*
 * Stands in for the open station dialogs of a collection: each notification appends one line to
 * calls naming the operation and its stations. Each station ID carries "+" or "-" from the
 * collection's IsSiteSelected at the time of the call, so a test sees whether selection changed
 * before or after the notice. The single-station add and deselect notices run their
 * afterEachViewer callback once per open dialog, the count given at construction.
 */
#include "support/RecordingStationViewers.h"

#include "app/GAppData.h"
#include "layers/surfacewater/ZSWStationData.h"

namespace {
// Without an application data object the mark is empty, as when not loading.
QString loadingMark()
{
    return g_AppData && g_AppData->m_Loading ? QStringLiteral(" loading") : QString();
}
} // namespace

RecordingStationViewers::RecordingStationViewers(ZSWStationData* data, int open)
    : m_Data(data)
    , m_Open(open)
{
}

// The count is fixed at construction and is also how often advance runs its callback.
int RecordingStationViewers::openViewerCount() const
{
    return m_Open;
}

void RecordingStationViewers::oneSelected(const QString& id, const SWStationData& station)
{
    // id and its flag fill %1 and %2, and the station record's ID follows as %3.
    calls << QStringLiteral("oneSelected %1%2 record %3").arg(id, flag(id)).arg(station.SWStationID);
}

void RecordingStationViewers::oneDeselected(const QString& id)
{
    calls << QStringLiteral("oneDeselected ") + id + flag(id);
}

void RecordingStationViewers::stationAdded(const QString& id, const std::function<void()>& afterEachViewer)
{
    calls << QStringLiteral("added ") + id + flag(id) + loadingMark();
    advance(afterEachViewer);
}

void RecordingStationViewers::stationDeselected(const QString& id, const std::function<void()>& afterEachViewer)
{
    calls << QStringLiteral("deselected ") + id + flag(id) + loadingMark();
    advance(afterEachViewer);
}

void RecordingStationViewers::bulkAddFinished()
{
    calls << QStringLiteral("bulkAddFinished") + loadingMark();
}

void RecordingStationViewers::allDeselected(const QStringList& ids)
{
    calls << QStringLiteral("allDeselected ") + flags(ids);
}

void RecordingStationViewers::stationsAdded(const QStringList& ids)
{
    calls << QStringLiteral("stationsAdded ") + flags(ids);
}

void RecordingStationViewers::stationsDeselected(const QStringList& ids)
{
    calls << QStringLiteral("stationsDeselected ") + flags(ids);
}

void RecordingStationViewers::stationsShownAgain(const QStringList& ids, bool replot)
{
    // The bool goes through the integer overload of arg, so the line reads "replot 1" or "replot
    // 0".
    calls << QStringLiteral("shownAgain %1 replot %2").arg(ids.join(',')).arg(replot);
}

void RecordingStationViewers::stationLeaves(const QString& id, bool replot)
{
    calls << QStringLiteral("leaves %1 replot %2").arg(id).arg(replot);
}

void RecordingStationViewers::stationsLeave(const QStringList& ids, bool replot, bool fromCollection)
{
    calls << QStringLiteral("leave %1 replot %2 from %3").arg(ids.join(',')).arg(replot).arg(fromCollection);
}

void RecordingStationViewers::currentStationRemoved(const QString& id)
{
    calls << QStringLiteral("currentRemoved ") + id;
}

void RecordingStationViewers::refreshAnalyteList()
{
    calls << QStringLiteral("analytes");
}

void RecordingStationViewers::synchronizeStations()
{
    calls << QStringLiteral("synchronize");
}

QString RecordingStationViewers::flag(const QString& id) const
{
    // The flag is read from the collection now, not carried by the call.
    return m_Data->IsSiteSelected(id) ? QStringLiteral("+") : QStringLiteral("-");
}

QString RecordingStationViewers::flags(const QStringList& ids) const
{
    QStringList marked;
    for (const QString& id : ids)
        marked << id + flag(id);
    return marked.join(',');
}

void RecordingStationViewers::advance(const std::function<void()>& afterEachViewer) const
{
    // A null callback runs nothing; with two open dialogs a set callback runs twice.
    for (int i = 0; afterEachViewer && i < m_Open; ++i)
        afterEachViewer();
}
