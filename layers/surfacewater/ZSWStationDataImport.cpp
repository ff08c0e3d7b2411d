// The station-ID list import of a station collection, for the station selection dialog.
#include "layers/surfacewater/ZSWStationData.h"

#include "app/GAppData.h"
#include "app/IdListPrompt.h"

#include <QSet>

bool ZSWStationData::ImportStationIDs(QStringList& stationIDs, QWidget* parent)
{
    QStringList identifiers;
    bool chosen = false;
    const bool read = IdListPrompt::read(parent, identifiers, chosen);
    if (chosen)
        stationIDs.clear();
    if (!read)
        return false;

    // Only stations the user may see; none while that list is unknown.
    const QList<int>* accessible = g_AppData ? g_AppData->m_AccessibleSWStationIDs : nullptr;
    const QSet<int> allowed = accessible ? QSet<int>(accessible->cbegin(), accessible->cend()) : QSet<int>();
    for (const QString& id : identifiers) {
        if (allowed.contains(id.toInt()))
            stationIDs.append(id);
    }
    if (stationIDs.isEmpty()) {
        IdListPrompt::warnNoValidIds(parent);
        return false;
    }
    return true;
}
