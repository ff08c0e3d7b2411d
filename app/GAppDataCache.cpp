#include "app/GAppData.h"

#include "app/ObjectStore.h"
#include "app/ProgramGlobals.h"

namespace {
// The tables of cached data; the store itself adds "Objects",
// "VersionControl", "tempRasters" and "Rasters".
const char* const SeriesTables[] = { "GWL", "GWQ", "GWP", "FLOW", "SWQ", "WeatherData", "Maps", "Rasters" };
// The tables a format change empties, in the order they are dropped and made.
const char* const DataTables[] = { "Objects", "GWL", "GWQ", "GWP", "FLOW", "SWQ", "WeatherData", "Maps",
    "Rasters" };

const QString MarkKey = QStringLiteral("Magic Number");
const QString MarkTable = QStringLiteral("VersionControl");
}

void GAppData::OpenCache()
{
    // Errors are not shown: a file that cannot be opened leaves a store
    // whose operations answer empty, and the program runs without a cache.
    m_Cache = new ObjectStore(GetUserDataFolder() + QStringLiteral("QVXCache"), false);
    m_Cache->setCloseAfterUse(g_CloseCacheAfterUse);

    for (const char* table : SeriesTables) {
        if (!m_Cache->tableExists(QLatin1String(table)))
            m_Cache->createBlobTable(QLatin1String(table));
    }

    QString mark;
    m_Cache->getText(mark, MarkKey, QStringLiteral("Data"), MarkTable);
    if (mark.toInt(nullptr, 10) == CacheFormatMark)
        return;

    for (const char* table : DataTables) {
        if (m_Cache->tableExists(QLatin1String(table)))
            m_Cache->dropTable(QLatin1String(table));
    }
    for (const char* table : DataTables)
        m_Cache->createBlobTable(QLatin1String(table));
    m_Cache->putText(QString::number(CacheFormatMark), MarkKey, MarkTable);
}

void GAppData::TrimMapCache()
{
    if (!m_NetworkOnline || !m_Cache)
        return;
    // Each unit of the limit stands for 80 tiles.
    const int keep = static_cast<int>(g_Preferences.MapCacheLimit / 0.0125);
    m_Cache->trimTable(QStringLiteral("Maps"), keep);
}
