// The weather stations of the demo climate database beyond the first eight: a few hundred stations
// over more networks, with the cases the weather-station layer must handle (a network without
// stations, an elevation in metres, an elevation unit without conversion factors, inactive stations,
// a name with a quote and one holding the "~~" separator of the selection's result rows), and the
// data ranges of the climate values.
#include "devservice/DemoDataGenerator.h"

#include "devservice/SqliteConnection.h"

#include <QVariant>

namespace {

const quint64 kWeatherNetworkSeed = 0x5745415448ULL;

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
        && writeClimateRanges(db) && finish(db);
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
