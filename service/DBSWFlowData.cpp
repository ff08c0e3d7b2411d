/*
 * Downloads the flow series of one surface-water station. run sets the cache store and a
 * per-station key, and getAllFields then returns the current cached block when takeCurrentBlock
 * gives one. Otherwise a SeriesDownload counts with GetNumberofSWFlowRecords and pages with
 * GetSWFlowRecordsGZip. Each page is decoded by readPage into m_Records.
 */
#include "service/DBSWFlowData.h"

#include "app/GAppData.h"
#include "service/SeriesDownload.h"
#include "service/ServiceCall.h"

namespace {

constexpr int SWFlowPageLimit = 1000;

} // namespace

DBSWFlowData::DBSWFlowData(int stationID, int unitID1, int unitID2)
    : CachedSeriesRetriever(QStringLiteral("FLOW"), QStringLiteral("1.01")),
      m_StationID(stationID), m_UnitIDs{unitID1, unitID2}
{
}

void DBSWFlowData::run()
{
    // Without application data the store is null.
    m_CacheStore = g_AppData ? g_AppData->m_Cache : nullptr;
    // One key per station, for example "DBSWFlowData_42" for station 42.
    m_CacheKey = cacheKeyFor(QStringLiteral("DBSWFlowData_") + QString::number(m_StationID));
    getAllFields();
    emit actionEnds(m_Status);
}

// The SQL that reads when the station's flow data last changed.
QString DBSWFlowData::lastChangeQuery() const
{
    return QStringLiteral("select LastUpdateFlow from SWStation where SWStationID = ") + QString::number(m_StationID);
}

void DBSWFlowData::getAllFields()
{
    if (takeCurrentBlock())
        return;

    ServiceCredentials credentials;
    SeriesDownload download;
    download.countOperation = "GetNumberofSWFlowRecords";
    // The site of both requests.
    const auto site = [this](auto& request) {
        request.stationID = m_StationID;
    };
    download.count = ServiceCall::count(&DataService2SoapProxy::GetNumberofSWFlowRecords,
                                        &_ns1__GetNumberofSWFlowRecordsResponse::GetNumberofSWFlowRecordsResult,
                                        credentials, site);
    download.page = ServiceCall::page(&DataService2SoapProxy::GetSWFlowRecordsGZip,
                                      &_ns1__GetSWFlowRecordsGZipResponse::GetSWFlowRecordsGZipResult,
                                      credentials, site);
    // Pages are appended in arrival order to the records this object holds.
    download.decode = [this](const QByteArray& page, int& added) { return readPage(page, m_Records, added); };
    download.pageLimit = SWFlowPageLimit;
    download.firstMessage = QStringLiteral("Downloading flow data...");
    // For station 42 the second message reads "Station ID 42: ".
    download.secondMessage = QStringLiteral("Station ID ") + QString::number(m_StationID) + QStringLiteral(": ");
    download.run(*this);
}

bool DBSWFlowData::readPage(const QByteArray& page, QList<FlowRecord*>& records, int& added)
{
    // Each record is read by FlowRecord::readPage.
    return SeriesDownload::appendRecords(page, records, added, [](FlowRecord& record, ServicePageReader& reader) {
        record.readPage(reader);
    });
}
