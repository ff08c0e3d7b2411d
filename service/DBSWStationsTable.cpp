/*
 * Fetches the attribute records of the surface-water stations listed in m_StationIDs. A
 * StationGroupFetch sends getStationsFromIDs in groups of GroupSize ids, and each answer goes
 * through readStations into m_Records. The answers are read directly, with no inflation step. run
 * emits actionEnds with m_Status.
 */
#include "service/DBSWStationsTable.h"

#include "app/ServiceCredentials.h"
#include "service/StationGroupFetch.h"

#include "soapDataService2SoapProxy.h"

void DBSWStationsTable::run()
{
    getAllFields();
    emit actionEnds(m_Status);
}

void DBSWStationsTable::getAllFields()
{
    ServiceCredentials credentials;
    const StationGroupFetch fetch(
        "getStationsFromIDs", GroupSize, true,
        StationGroupFetch::groupCall(&DataService2SoapProxy::getStationsFromIDs, &_ns1__getStationsFromIDs::StationIDs,
                                     &_ns1__getStationsFromIDsResponse::getStationsFromIDsResult, credentials,
                                     [this](const ns1__ArrayOfStation& stations, bool&) {
                                         // The readable flag is not set here, and each answer is
                                         // appended as it arrives.
                                         readStations(stations, m_Records);
                                     }));
    fetch.run(*this, m_StationIDs);
}

void DBSWStationsTable::readStations(const ns1__ArrayOfStation& stations, QVector<SWStationData>& records)
{
    // The stations are appended in the order of the answer.
    for (const ns1__Station* element : stations.Station) {
        if (!element)
            continue;
        SWStationData station;
        station.CoordinateSystemID = element->CoordindateSystemID;
        station.SWStationID = element->SWStationID;
        station.StationGroupID = element->StationGroupID;
        station.StationTypeID = element->StationTypeID;
        station.XCoord = element->XCoord;
        station.YCoord = element->YCoord;
        station.Longitude = element->longitude;
        station.Latitude = element->latitude;
        // The method id is cast to int.
        station.XYMethodID = static_cast<int>(element->XYMethodID);
        // A missing name gives an empty text.
        station.Name = element->Name ? QString::fromStdString(*element->Name) : QString();
        station.NumberOfPhotos = element->NumberOfPhotos;
        station.NumberOfDocuments = element->NumberOfDocuments;
        station.CountyID = element->CountyID;

        // Turns the site coordinates into a map position. The copies below keep that position as
        // the original, and Spread is cleared.
        StationGroupFetch::siteToMap(station.Latitude, station.Longitude, station.CoordinateSystemID,
                                     station.XCoord, station.YCoord, station.MapX, station.MapY);
        station.OriginalMapX = station.MapX;
        station.OriginalMapY = station.MapY;
        station.Spread = false;
        // One colour per station id, shared by the flow, the EF and the quality series alike.
        const QColor color = StationGroupFetch::colorOfId(station.SWStationID);
        station.SFLineColor = station.SFSymbolColor = color;
        station.EFLineColor = station.EFSymbolColor = color;
        station.SWQLineColor = station.SWQSymbolColor = color;
        records.append(station);
    }
}
