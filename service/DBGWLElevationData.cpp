#include "service/DBGWLElevationData.h"

#include "app/GAppData.h"
#include "app/ServiceCredentials.h"
#include "service/SeriesDownload.h"

#include "soapDataService2SoapProxy.h"

namespace {

constexpr int GWLPageLimit = 4000;

} // namespace

DBGWLElevationData::DBGWLElevationData(int wellID, int lengthUnitID)
    : CachedSeriesRetriever(QStringLiteral("GWL"), QStringLiteral("1.03")),
      m_WellID(wellID), m_LengthUnitID(lengthUnitID)
{
    m_CacheStore = g_AppData ? g_AppData->m_Cache : nullptr;
}

void DBGWLElevationData::run()
{
    m_CacheKey = cacheKeyFor(QStringLiteral("DBGWLElevationData_") + QString::number(m_WellID));
    getAllFields();
    emit actionEnds(m_Status);
}

QString DBGWLElevationData::lastChangeQuery() const
{
    return QStringLiteral("select LastUpdateGWL from Well where WellID = ") + QString::number(m_WellID);
}

void DBGWLElevationData::getAllFields()
{
    if (takeCurrentBlock())
        return;

    ServiceCredentials credentials;
    SeriesDownload download;
    download.countOperation = "GetNumberofGWLRecords";
    download.count = [&](DataService2SoapProxy& proxy, int& count) {
        _ns1__GetNumberofGWLRecords request;
        request.wellID = m_WellID;
        credentials.fill(request);
        _ns1__GetNumberofGWLRecordsResponse response;
        if (proxy.GetNumberofGWLRecords(&request, response) != SOAP_OK)
            return false;
        count = response.GetNumberofGWLRecordsResult;
        return true;
    };
    download.page = [&](DataService2SoapProxy& proxy, int startingRecord,
                        int requestedChunkSize) -> const xsd__base64Binary* {
        _ns1__GetGWLRecordsGZip request;
        request.wellID = m_WellID;
        request.startingRecord = startingRecord;
        request.requestedChunkSize = requestedChunkSize;
        credentials.fill(request);
        _ns1__GetGWLRecordsGZipResponse response;
        if (proxy.GetGWLRecordsGZip(&request, response) != SOAP_OK)
            return nullptr;
        return response.GetGWLRecordsGZipResult;
    };
    download.decode = [this](const QByteArray& page, int& added) { return readPage(page, m_Records, added); };
    download.pageLimit = GWLPageLimit;
    download.firstMessage = QStringLiteral("Downloading groundwater level data...");
    download.secondMessage = QStringLiteral("Well ID ") + QString::number(m_WellID) + QStringLiteral(": ");
    download.logName = QStringLiteral("DBGWLElevationData::getAllFields");
    download.run(*this);
}

bool DBGWLElevationData::readPage(const QByteArray& page, QList<GWLElevationRecord*>& records, int& added)
{
    return SeriesDownload::appendRecords(page, records, added,
                                         [](GWLElevationRecord& record, ServicePageReader& reader) {
                                             record.readPage(reader);
                                         });
}
