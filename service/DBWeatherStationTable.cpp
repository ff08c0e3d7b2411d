#include "service/DBWeatherStationTable.h"

#include "app/ServiceCredentials.h"
#include "app/XUtility.h"
#include "service/ServicePageReader.h"
#include "service/StationGroupFetch.h"

#include "soapDataService2SoapProxy.h"

void DBWeatherStationTable::run()
{
    getAllFields();
    emit actionEnds(m_Status);
}

void DBWeatherStationTable::getAllFields()
{
    ServiceCredentials credentials;
    StationGroupFetch fetch;
    fetch.operation = "getWeatherStationsFromIDsGZip";
    fetch.groupSize = GroupSize;
    fetch.runningEachGroup = true;
    fetch.call = [&](DataService2SoapProxy& proxy, std::string& ids, int startingRecord, int requestedChunkSize,
                     bool& readable) {
        _ns1__getWeatherStationsFromIDsGZip request;
        request.StationIDs = &ids;
        request.startingRecord = startingRecord;
        request.requestedChunkSize = requestedChunkSize;
        credentials.fill(request);
        _ns1__getWeatherStationsFromIDsGZipResponse response;
        if (proxy.getWeatherStationsFromIDsGZip(&request, response) != SOAP_OK
            || !response.getWeatherStationsFromIDsGZipResult)
            return false;
        QByteArray page;
        readable = XUtility::inflater(*response.getWeatherStationsFromIDsGZipResult, page)
            && readPage(page, m_Records);
        return true;
    };
    fetch.run(*this, m_StationIDs);
}

bool DBWeatherStationTable::readPage(const QByteArray& page, QVector<WeatherStationRecord>& records)
{
    ServicePageReader reader(page);
    return reader.readRecords(
        [](ServicePageReader& r) {
            WeatherStationRecord station;
            station.StationID = r.readInt32();
            station.NetworkID = r.readInt32();
            station.ElevationUnitID = r.readInt32();
            station.IsActive = r.readInt32();
            station.AuxCode = r.readInt32();
            station.Latitude = r.readDouble();
            station.Longitude = r.readDouble();
            station.Elevation = r.readDouble();
            const QStringList parts = r.readText().split(QLatin1Char('\t'), Qt::KeepEmptyParts);
            QString* const fields[] = {&station.NetworkStationID, &station.StationName, &station.WMOID,
                                       &station.WBANID, &station.NWSID, &station.Country, &station.State,
                                       &station.County, &station.NetworkName, &station.ConnectDate,
                                       &station.DisconnectDate, &station.OperatingAgency};
            for (int i = 0; i < 12 && i < parts.size(); ++i)
                *fields[i] = parts.at(i);
            return station;
        },
        [&](WeatherStationRecord station) {
            if (!StationGroupFetch::geographicToMap(station.Latitude, station.Longitude, station.MapX, station.MapY))
                return;
            station.LineColor = station.SymbolColor = StationGroupFetch::colorOfId(station.StationID);
            records.append(station);
        });
}
