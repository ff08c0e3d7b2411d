/*
 * Fetches weather-station attributes for the ids in m_StationIDs. StationGroupFetch sends the ids
 * in groups of GroupSize. Each group's gzip answer is inflated, and readPage parses it into
 * m_Records. readPage reads each record's binary fields in a fixed order, splits its trailing text
 * into twelve named strings, and keeps a station only when its coordinates can be put on the map.
 */
#include "service/DBWeatherStationTable.h"

#include "app/ServiceCredentials.h"
#include "app/XUtility.h"
#include "service/ServicePageReader.h"
#include "service/StationGroupFetch.h"

#include "soapDataService2SoapProxy.h"

void DBWeatherStationTable::run()
{
    getAllFields();
    // Emitted after the fetch, so listeners receive the final status.
    emit actionEnds(m_Status);
}

void DBWeatherStationTable::getAllFields()
{
    ServiceCredentials credentials;
    const StationGroupFetch fetch(
        "getWeatherStationsFromIDsGZip", GroupSize, true,
        StationGroupFetch::groupCall(&DataService2SoapProxy::getWeatherStationsFromIDsGZip,
                                     &_ns1__getWeatherStationsFromIDsGZip::StationIDs,
                                     &_ns1__getWeatherStationsFromIDsGZipResponse::getWeatherStationsFromIDsGZipResult,
                                     credentials, [this](const xsd__base64Binary& payload, bool& readable) {
                                         QByteArray page;
                                         // With &&, readPage is not called when inflation fails.
                                         // Either failure leaves the group unreadable.
                                         readable = XUtility::inflater(payload, page) && readPage(page, m_Records);
                                     }));
    fetch.run(*this, m_StationIDs);
}

bool DBWeatherStationTable::readPage(const QByteArray& page, QVector<WeatherStationRecord>& records)
{
    ServicePageReader reader(page);
    return reader.readRecords(
        [](ServicePageReader& r) {
            WeatherStationRecord station;
            // The read order must match the page layout: five 32-bit integers, three doubles, then
            // one text.
            station.StationID = r.readInt32();
            station.NetworkID = r.readInt32();
            station.ElevationUnitID = r.readInt32();
            station.IsActive = r.readInt32();
            station.AuxCode = r.readInt32();
            station.Latitude = r.readDouble();
            station.Longitude = r.readDouble();
            station.Elevation = r.readDouble();
            // Empty parts keep their positions. "A\t\tB" gives three parts, so an empty
            // StationName does not shift WMOID into its place.
            const QStringList parts = r.readText().split(QLatin1Char('\t'), Qt::KeepEmptyParts);
            QString* const fields[] = {&station.NetworkStationID, &station.StationName, &station.WMOID,
                                       &station.WBANID, &station.NWSID, &station.Country, &station.State,
                                       &station.County, &station.NetworkName, &station.ConnectDate,
                                       &station.DisconnectDate, &station.OperatingAgency};
            // With fewer than twelve parts, the remaining fields stay empty; parts beyond the
            // twelfth are ignored.
            for (int i = 0; i < 12 && i < parts.size(); ++i)
                *fields[i] = parts.at(i);
            return station;
        },
        [&](WeatherStationRecord station) {
            // A station whose position cannot be mapped is dropped without failing the page.
            if (!StationGroupFetch::geographicToMap(station.Latitude, station.Longitude, station.MapX, station.MapY))
                return;
            // The line and the symbol share the colour taken from the station id.
            station.LineColor = station.SymbolColor = StationGroupFetch::colorOfId(station.StationID);
            records.append(station);
        });
}
