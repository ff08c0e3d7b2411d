// What a station collection asks of the data service: the access conditions of the signed-in user,
// the stations the user may see, the station records and the flow network between stations.
#include "layers/surfacewater/ZSWStationData.h"

#include "app/GAppData.h"
#include "app/ServiceCredentials.h"
#include "app/SiteAccessCondition.h"
#include "service/DBSWStationsTable.h"
#include "service/ServiceCallScope.h"
#include "service/ServiceProxies.h"

#include "soapDataService2SoapProxy.h"

// Passes on the condition that SiteAccessCondition builds for stations; the collection adds
// nothing of its own.
QString ZSWStationData::BuildSWStationAccessCondition()
{
    return SiteAccessCondition::stations();
}

QString ZSWStationData::BuildSWQAccessCondition()
{
    return SiteAccessCondition::stationQuality();
}

QList<int>* ZSWStationData::GetAccessibleSWStationIDs()
{
    return SiteAccessCondition::accessibleStationIds();
}

// For callers that do not need to tell the two failures apart: false means either that the service
// gave no answer or that it returned no records.
bool ZSWStationData::LoadStations(const QStringList& stationIDs)
{
    return loadStationRecords(stationIDs, nullptr);
}

// When answered is given, it says whether the retriever finished. The collection reader relies on
// it to tell a failed fetch from an empty result, and keeps its stations in the failed case.
bool ZSWStationData::loadStationRecords(const QStringList& stationIDs, bool* answered)
{
    DBSWStationsTable table;
    table.m_StationIDs = stationIDs;
    table.run();
    if (answered)
        *answered = table.m_Status == dataRetriever::StatusDone;
    // Neither a failed nor an empty result touches m_Stations.
    if (table.m_Status != dataRetriever::StatusDone || table.m_Records.isEmpty())
        return false;
    for (const SWStationData& record : qAsConst(table.m_Records)) {
        // Records are keyed by the decimal text of their id, for example 1234 becomes "1234".
        // operator[] adds a new station, and an existing one is overwritten as a whole.
        const QString key = QString::number(record.SWStationID);
        SWStationData& station = m_Stations[key];
        station = record;
        // Settings kept from a read whose fetch failed belong to this station again.
        const auto pending = m_UnfetchedSettings.find(key);
        if (pending != m_UnfetchedSettings.end()) {
            station.copySettingsFrom(pending.value());
            // Erasing the entry applies the kept settings only once, so they are not written again
            // among the unfetched ones.
            m_UnfetchedSettings.erase(pending);
        }
    }
    return true;
}

// Each id has its whitespace simplified before the ids are joined with commas, for example [" 12",
// "34 "] gives "12,34". The network is cleared first, so a failed call leaves it empty.
void ZSWStationData::FetchFlowNetwork(const QStringList& stationIDs)
{
    QStringList ids;
    for (const QString& id : stationIDs)
        ids.append(id.simplified());
    std::string idText = ids.join(QLatin1Char(',')).toStdString();
    m_FlowNetwork.clear();

    ServiceCredentials credentials;
    DataService2SoapProxy& proxy = ServiceProxies::forCurrentThread();
    ServiceCallScope scope(proxy);
    _ns1__GetFlowNetwork request;
    // The request points at idText, which lives until the function returns and so outlasts the
    // call.
    request.SWStationIDs = &idText;
    request.includeDubiousData = m_FlowChartOptions.m_ShowDubiousData ? 1 : 0;
    credentials.fill(request);
    _ns1__GetFlowNetworkResponse response;
    // A failed call or an empty result leaves the cleared network as it is.
    if (proxy.GetFlowNetwork(&request, response) != SOAP_OK || !response.GetFlowNetworkResult)
        return;
    for (const ns1__FlowNetWork* link : response.GetFlowNetworkResult->FlowNetWork) {
        // Null entries are skipped. Each remaining link is stored as a pair ordered from station,
        // then to station.
        if (link)
            m_FlowNetwork.append(qMakePair(link->FromSWStationID, link->ToSWStationID));
    }
}
