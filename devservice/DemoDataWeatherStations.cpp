// The weather stations of the demo climate database beyond the first eight: a few hundred stations
// over more networks, with the cases the weather-station layer must handle (a network without
// stations, an elevation in metres, an elevation unit without conversion factors, inactive stations,
// a name with a quote and one holding the "~~" separator of the selection's result rows), daily
// values of 2024 at half of the active ones, and the data ranges of the climate values.
#include "devservice/DemoDataGenerator.h"

#include "devservice/SqliteConnection.h"

#include <QDate>
#include <QVariant>

#include <cmath>

namespace {

const quint64 kWeatherNetworkSeed = 0x5745415448ULL;
// The values of the further stations come from a source of their own, so that the stations stay as
// they are.
const quint64 kWeatherValuesSeed = 0x5756414c55ULL;

} // namespace

bool DemoDataGenerator::writeWeatherNetworks()
{
    DemoRandom random(kWeatherNetworkSeed);
    SqliteConnection db;
    // Networks at positions 2 to 6 of the network list; the fire-weather network has no stations.
    if (!reopen(db, QStringLiteral("Climate"))
        || !insert(db, QStringLiteral("Network"), {"NetworkID", "Name"},
                   {{3, "Snow Survey Network"}, {4, "Airport Weather Stations"}, {5, "Agricultural Research Network"},
                    {6, "Volunteer Rain Gauges"}, {7, "Fire Weather Network"}}))
        return false;

    static const char* const places[] = {"Arbuckle", "Biggs", "Capay", "Dunnigan", "Esparto", "Gridley",
                                         "Knights Landing", "Live Oak", "Maxwell", "Nicolaus", "Oroville",
                                         "Princeton", "Richvale", "Stonyford", "Wheatland", "Zamora"};
    static const char* const counties[] = {"Yolo", "Colusa", "Butte", "Sutter", "Yuba", "Glenn"};
    static const char* const prefixes[] = {"", "CA", "IW", "SS", "AP", "AR", "VR"};
    static const char* const agencies[] = {"", "National Weather Service", "Department of Water Resources",
                                           "Department of Water Resources", "Federal Aviation Administration",
                                           "University Extension", "Volunteer observers"};
    QList<QVariantList> stations;
    QList<int> measured;
    // Id 99 stays free: an id the climate database does not know.
    for (int id = 9; id <= 320; ++id) {
        if (id == 99)
            continue;
        const int network = 1 + id % 6;
        const int serial = id - 8;
        const bool metres = network == 5;
        double elevation = metres ? random.uniform(5.0, 120.0) : random.uniform(15.0, 400.0);
        int unit = metres ? 86 : 85;
        // Station 10 stands at 100 m; station 11 gives its elevation in a unit without factors.
        if (id == 10)
            elevation = 100.0;
        if (id == 11)
            unit = 87;
        const bool active = !random.chance(0.08);
        // Half of the active stations, of every network (the network follows id % 6).
        if (active && id % 4 < 2)
            measured.append(id);
        stations.append({id, network, QStringLiteral("%1%2").arg(QLatin1String(prefixes[network])).arg(40000 + id * 13),
                         QStringLiteral("%1 %2").arg(QLatin1String(places[serial % 16])).arg(1 + serial / 16),
                         random.uniform(-122.4, -121.1), random.uniform(38.3, 39.9), elevation, unit, active ? 1 : 0,
                         "CA", QLatin1String(counties[id % 6]),
                         network == 1 || network == 4 ? QStringLiteral("72%1").arg(500 + id) : QString(),
                         network == 4 ? QStringLiteral("9%1").arg(3000 + id) : QString(),
                         QStringLiteral("W%1C1").arg(id), "US", QLatin1String(agencies[network]),
                         QStringLiteral("%1-04-01").arg(1950 + id % 60),
                         active ? QString() : QStringLiteral("2018-%1-30").arg(1 + id % 9, 2, 10, QLatin1Char('0')), 0});
    }
    // Names the station selection must carry as they are.
    stations.append({321, 4, "AP44173", "O'Hare", -121.61, 39.12, 95.0, 85, 1, "CA", "Sutter", "72321", "93321",
                     "W321C1", "US", QLatin1String(agencies[4]), "1971-04-01", QString(), 0});
    stations.append({322, 6, "VR44186", "Red Bluff ~~ Ferry", -121.72, 39.31, 60.0, 85, 1, "CA", "Glenn", QString(),
                     QString(), "W322C1", "US", QLatin1String(agencies[6]), "1990-04-01", QString(), 0});
    return insert(db, QStringLiteral("Station"),
                  {"StationID", "NetworkID", "NetworkStationID", "StationName", "longitude", "latitude", "Elevation",
                   "ElevationUnitID", "IsActive", "State", "County", "WMOID", "WBANID", "NWSID", "Country",
                   "OperatingAgency", "ConnectDate", "DisconnectDate", "AuxCode"},
                  stations)
        && writeFurtherClimateValues(db, measured) && writeClimateRanges(db) && finish(db);
}

bool DemoDataGenerator::writeFurtherClimateValues(SqliteConnection& db, const QList<int>& stations)
{
    // Precipitation and the daily extremes of temperature through 2024, as at the first stations.
    DemoRandom random(kWeatherValuesSeed);
    QList<QVariantList> data, updates;
    for (int station : stations) {
        for (int type = 1; type <= 3; ++type)
            updates.append({station, type, "2024-12-31 23:00:00"});
        const double warmth = random.uniform(-3.0, 3.0);
        for (QDate d(2024, 1, 1); d.year() == 2024; d = d.addDays(1)) {
            const double season = std::cos((d.dayOfYear() - 15) * 2.0 * M_PI / 365.25);
            const double rain = random.chance(0.1 + 0.2 * qMax(0.0, season)) ? random.uniform(0.01, 1.5) : 0.0;
            const double tmax = 75.0 + warmth - 20.0 * season + 6.0 * random.normal();
            const double tmin = tmax - 25.0 + 4.0 * random.normal();
            data.append({station, 1, d.year(), d.month(), d.day(), qRound(rain * 100) / 100.0});
            data.append({station, 2, d.year(), d.month(), d.day(), qRound(tmax * 10) / 10.0});
            data.append({station, 3, d.year(), d.month(), d.day(), qRound(tmin * 10) / 10.0});
        }
    }
    return insert(db, QStringLiteral("Data"), {"StationID", "DataTypeID", "YEAR", "MONTH", "Day", "Value"}, data)
        && insert(db, QStringLiteral("DataUpdateTime"), {"StationID", "DataTypeID", "LastUpdateTime"}, updates);
}

bool DemoDataGenerator::writeClimateRanges(SqliteConnection& db)
{
    // Dates as the service stores every date-time: ISO texts, which order as the dates do.
    return exec(db, QStringLiteral(
        "CREATE TABLE DataRange (StationID INTEGER, DataTypeID INTEGER, MinDate TEXT, MaxDate TEXT);"
        "INSERT INTO DataRange (StationID, DataTypeID, MinDate, MaxDate)"
        " SELECT StationID, DataTypeID, min(printf('%04d-%02d-%02d 00:00:00', [YEAR], [MONTH], [Day])),"
        " max(printf('%04d-%02d-%02d 00:00:00', [YEAR], [MONTH], [Day])) FROM [Data]"
        " GROUP BY StationID, DataTypeID;"
        "CREATE INDEX DataRangeByStation ON DataRange (StationID, DataTypeID);"));
}
