// A weather-station collection: its defaults, lookups, site selection and network positions.
#include "layers/weather/ZWeatherStation.h"

#include "app/GAppData.h"
#include "service/DBCDTimeSeriesData.h"

ZWeatherStation::ZWeatherStation()
{
    m_ObjectType = QStringLiteral("Weather Stations");
    m_Name = QStringLiteral("Collection");
    m_Kind = QStringLiteral("Weather Stations");
    m_SubKind.clear();
    m_Version = QLatin1String(StreamVersion);
    m_Opacity = 95.0;
    m_Pickable = true;

    // Without app data, or when the current period is not found, the start and end times stay at
    // their defaults.
    if (g_AppData) {
        if (const ZTimePeriod* period = g_AppData->m_DBTimePeriod.getTimePeriod(g_AppData->m_TimePeriodID)) {
            m_StartTime = period->m_StartDateTime;
            m_EndTime = period->m_EndDateTime;
        }
    }
    m_ChartOptions.m_Title = QStringLiteral("Time Series of Climatic Data");
    m_ChartOptions.m_TitleY = QStringLiteral("Y-Axis Title");

    // Each lookup query returns an id column and a text column in id order, and all four run at
    // construction.
    m_NetworkList.m_SQL = QStringLiteral("Use Climate; Select NetworkID, [Name] from Network order by NetworkID");
    m_DataTypeList.m_SQL =
        QStringLiteral("Use Climate; Select DataTypeID, [Description] from DataType order by DataTypeID");
    m_DataTypeUnitList.m_SQL =
        QStringLiteral("Use Climate; Select DataTypeID, [UnitID] from DataType order by DataTypeID");
    m_UnitList.m_SQL = QStringLiteral("Use Climate; Select [UnitID], [Abbreviation] from Unit order by UnitID");
    for (DBGetMappedList* list : { &m_NetworkList, &m_DataTypeList, &m_DataTypeUnitList, &m_UnitList })
        list->execute(true);
}

ZWeatherStation::~ZWeatherStation()
{
    clearSeriesCache();
}

void ZWeatherStation::clearSeriesCache()
{
    // The loop walks a copy of the keys, so taking entries out does not disturb it.
    for (const QString& key : m_SeriesCache.keys())
        delete m_SeriesCache.take(key);
}

void ZWeatherStation::SetSiteSelected(const QString& stationID, bool selected)
{
    // An id not held is ignored.
    const auto it = m_Stations.find(stationID);
    if (it != m_Stations.end())
        it->Selected = selected;
}

bool ZWeatherStation::IsSiteSelected(const QString& stationID)
{
    const auto it = m_Stations.constFind(stationID);
    // An id not held reads as not selected.
    return it != m_Stations.constEnd() && it->Selected;
}

int ZWeatherStation::SelectedSiteCount()
{
    int count = 0;
    for (const WeatherStationRecord& station : qAsConst(m_Stations))
        count += station.Selected ? 1 : 0;
    return count;
}

int ZWeatherStation::DisplayedSiteCount()
{
    // The Displayed flag plays no part: this is the number of records held.
    return m_Stations.size();
}

int ZWeatherStation::networkPosition(int networkID) const
{
    // Matched as decimal text, so the lookup must hold an id as "7" for network 7 to be found.
    return m_NetworkList.m_IDs.indexOf(QString::number(networkID));
}
