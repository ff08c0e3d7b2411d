#include "support/WeatherTestService.h"

#include "app/GAppData.h"
#include "layers/weather/ZWeatherStation.h"

bool WeatherTestService::start(QString* error)
{
    if (!StationTestService::start(error))
        return false;
    DevService::fillDemoUser(*app->m_UserData);
    signIn({});
    app->m_ApplicationName = QStringLiteral("Quorvel Explorer");
    app->m_DBUnitConversionTable.getAllFields();
    app->m_DBTimePeriod.run();
    if (!app->m_DBTimePeriod.m_TimePeriods.isEmpty())
        app->m_TimePeriodID = app->m_DBTimePeriod.m_TimePeriods.first()->m_TimePeriodID;
    return true;
}

bool WeatherTestService::loadShown(ZWeatherStation& data, const QStringList& ids)
{
    if (!data.loadStations(ids))
        return false;
    for (WeatherStationRecord& station : data.m_Stations)
        station.Displayed = true;
    return true;
}

int WeatherTestService::requests(const char* operation, const QString& text) const
{
    return service.operationsReceiving(text).count(QLatin1String(operation));
}
