#include "service/DBGWProductionData.h"

#include "app/GAppData.h"
#include "app/ServiceCredentials.h"
#include "service/SeriesDownload.h"

#include "soapDataService2SoapProxy.h"

namespace {

constexpr int GWPPageLimit = 2000;

} // namespace

DBGWProductionData::DBGWProductionData(int wellID, int volumeUnitID)
    : CachedSeriesRetriever(QStringLiteral("GWP"), QStringLiteral("1.01")),
      m_VolumeUnitID(volumeUnitID), m_WellID(wellID)
{
}

void DBGWProductionData::run()
{
    m_CacheStore = g_AppData ? g_AppData->m_Cache : nullptr;
    m_CacheKey = cacheKeyFor(QStringLiteral("DBGWProductionData_%1").arg(m_WellID));
    getAllFields();
    emit actionEnds(m_Status);
}

QString DBGWProductionData::lastChangeQuery() const
{
    return QStringLiteral("select LastUpdateGWP from Well where WellID = ") + QString::number(m_WellID);
}

void DBGWProductionData::getAllFields()
{
    if (takeCurrentBlock())
        return;

    ServiceCredentials credentials;
    SeriesDownload download;
    download.countOperation = "GetNumberofGWPRecords";
    download.count = [&](DataService2SoapProxy& proxy, int& count) {
        _ns1__GetNumberofGWPRecords request;
        request.wellID = m_WellID;
        credentials.fill(request);
        _ns1__GetNumberofGWPRecordsResponse response;
        if (proxy.GetNumberofGWPRecords(&request, response) != SOAP_OK)
            return false;
        count = response.GetNumberofGWPRecordsResult;
        return true;
    };
    download.page = [&](DataService2SoapProxy& proxy, int startingRecord,
                        int requestedChunkSize) -> const xsd__base64Binary* {
        _ns1__GetGWPRecordsGZip2 request;
        request.wellID = m_WellID;
        request.startingRecord = startingRecord;
        request.requestedChunkSize = requestedChunkSize;
        credentials.fill(request);
        _ns1__GetGWPRecordsGZip2Response response;
        if (proxy.GetGWPRecordsGZip2(&request, response) != SOAP_OK)
            return nullptr;
        return response.GetGWPRecordsGZip2Result;
    };
    download.decode = [this](const QByteArray& page, int& added) { return readPage(page, m_Records, added); };
    download.pageLimit = GWPPageLimit;
    download.firstMessage = QStringLiteral("Downloading groundwater production data...");
    download.secondMessage = QStringLiteral("Well ID ") + QString::number(m_WellID) + QStringLiteral(": ");
    download.run(*this);
}

bool DBGWProductionData::readPage(const QByteArray& page, QList<GWProductionRecord*>& records, int& added)
{
    return SeriesDownload::appendRecords(page, records, added,
                                         [](GWProductionRecord& record, ServicePageReader& reader) {
                                             record.readPage(reader);
                                         });
}
