#pragma once

#include "app/ProgramGlobals.h"
#include "service/EntityData.h"

#include <QColor>
#include <QString>

class QDataStream;

// One weather station: its attributes as the data service sends them (DBWeatherStationTable) and
// the display settings the user gives it, which the weather-station collection saves with the
// project (write, read).
class WeatherStationRecord : public EntityData
{
public:
    WeatherStationRecord() = default;
    WeatherStationRecord(const WeatherStationRecord& other) = default;
    WeatherStationRecord& operator=(const WeatherStationRecord& other) = default;
    ~WeatherStationRecord() override = default;

    int StationID = 0;              // id of the station in the program's own database
    int NetworkID = 0;              // observation network
    QString NetworkStationID;       // id of the station within its network
    QString StationName;
    double Latitude = 0.0;
    double Longitude = 0.0;
    double Elevation = -999999.0;   // in ElevationUnitID; always set when decoded
    int ElevationUnitID = 0;        // -999999 when the elevation is unknown
    QString WMOID;
    QString WBANID;
    QString NWSID;
    QString Country;
    QString State;
    QString County;
    QString NetworkName;
    QString OperatingAgency;
    int AuxCode = 0;                // carried, not interpreted
    double MapX = 0.0;              // World Mercator metres, WGS 84
    double MapY = 0.0;
    // Where the map draws the station (the map position, or its place on the fan-out ring) and
    // whether it lay outside the view at the last build; not saved.
    double DisplayX = 0.0;
    double DisplayY = 0.0;
    bool OutOfView = false;
    bool Displayed = false;
    bool Selected = false;
    int ChartShown = 1;
    QColor LineColor = QColor(Qt::blue);
    QColor SymbolColor = QColor(Qt::blue);
    int Symbol = g_Preferences.TimeSeriesSymbolID;
    QString ConnectDate;            // the service's texts
    QString DisconnectDate;
    int IsActive = 0;               // 1 or more active, 0 not active, negative not known

    // The saved form, version "1.00", read without version tests.
    void write(QDataStream& out) const;
    void read(QDataStream& in);
    // Takes the saved settings (the fields of the saved form) of another record; the id stays.
    void copySettingsFrom(const WeatherStationRecord& other);

    static QString savedVersion() { return QStringLiteral("1.00"); }
};
