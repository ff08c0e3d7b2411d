// The station-ID list import of a weather-station collection, for the station selection dialog.
#include "layers/weather/ZWeatherStation.h"

#include "app/IdListPrompt.h"
#include "app/XUtility.h"
#include "framework/SiteRecordStream.h"

bool ZWeatherStation::importStationIDs(QStringList& ids, QWidget* parent)
{
    QStringList identifiers;
    bool chosen = false;
    const bool read = IdListPrompt::read(parent, identifiers, chosen);
    if (chosen)
        ids.clear();
    if (!read)
        return false;
    // Ids from a file are outside input on their way into SQL: only positive whole numbers, written
    // in their canonical decimal form, each once.
    const QStringList candidates = SiteRecordStream::fetchableIds(identifiers);
    // The climate database says which of them are stations.
    if (!candidates.isEmpty()) {
        ids = XUtility::getContent(QStringLiteral("Use Climate; Select StationID from Station where StationID in (")
                + candidates.join(QLatin1Char(',')) + QStringLiteral(")"),
            1, true);
    }
    if (ids.isEmpty()) {
        IdListPrompt::warnNoValidIds(parent);
        return false;
    }
    return true;
}
