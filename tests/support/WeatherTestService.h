#pragma once

#include "support/StationTestService.h"

#include <QStringList>

class XWeatherStationFolder;
class XWeatherStationItem;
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

    XWeatherStationFolder* weatherFolder() const;
    // Runs "Add..." of the weather-stations folder, answering the real selection dialog with the
    // ids as its displayed stations (or Cancel when accept is false); the new collection, null when
    // none was made.
    XWeatherStationItem* addCollection(const QStringList& ids, bool accept = true);
    // Runs Modify of the collection, answering the dialog with the ids as its displayed stations.
    static void modifyCollection(XWeatherStationItem* item, const QStringList& ids);
};
