#pragma once

#include "support/StationTestService.h"

#include <QStringList>

class ZWeatherStation;

// The local data service and the application state for the weather-station collection tests: the
// service of the station tests with the demo user signed in (feet units), the project's unit
// factors and time periods loaded, the first time period current.
class WeatherTestService : public StationTestService
{
public:
    // False, with the reason, when the service does not start.
    bool start(QString* error);
    // Loads the stations into the collection and shows them all; false when the load fails.
    static bool loadShown(ZWeatherStation& data, const QStringList& ids);
    // The number of requests of the operation whose text holds the given text.
    int requests(const char* operation, const QString& text) const;
};
