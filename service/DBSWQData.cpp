/*
 * Downloads the results of one analyte at one surface-water station. The structure matches the
 * flow download: cache store and key in run, a reuse check with takeCurrentBlock, then a
 * SeriesDownload. That download counts with GetNumberofSWQRecords and pages with
 * GetSWQRecordsGZip2, and both requests carry the station and the analyte. Decoded records go to
 * m_Records.
 */
#include "service/DBSWQData.h"

#include "app/GAppData.h"
#include "service/SeriesDownload.h"
#include "service/ServiceCall.h"

namespace {

constexpr int SWQPageLimit = 1000;

} // namespace

// The third argument is unnamed and ignored.
DBSWQData::DBSWQData(int stationID, int analyteID, int)
    : CachedSeriesRetriever(QStringLiteral("SWQ"), QStringLiteral("1.0")),
      m_StationID(stationID), m_AnalyteID(analyteID)
{
}

void DBSWQData::run()
{
    m_CacheStore = g_AppData ? g_AppData->m_Cache : nullptr;
    // The same text as the well-quality key; the two live in different tables.
    m_CacheKey = cacheKeyFor(QStringLiteral("DBGWQData_%1_%2").arg(m_StationID).arg(m_AnalyteID));
    getAllFields();
    emit actionEnds(m_Status);
}

QString DBSWQData::lastChangeQuery() const
{
    // The SQL that reads when the station's quality data last changed.
    return QStringLiteral("select LastUpdateSWQ from SWStation where SWStationID = ") + QString::number(m_StationID);
}

void DBSWQData::getAllFields()
{
    if (takeCurrentBlock())
        return;

    ServiceCredentials credentials;
    SeriesDownload download;
    download.countOperation = "GetNumberofSWQRecords";
    // The site (and analyte) of both requests.
    const auto site = [this](auto& request) {
        request.stationID = m_StationID;
        request.analyteID = m_AnalyteID;
    };
    download.count = ServiceCall::count(&DataService2SoapProxy::GetNumberofSWQRecords,
                                        &_ns1__GetNumberofSWQRecordsResponse::GetNumberofSWQRecordsResult,
                                        credentials, site);
    download.page = ServiceCall::page(&DataService2SoapProxy::GetSWQRecordsGZip2,
                                      &_ns1__GetSWQRecordsGZip2Response::GetSWQRecordsGZip2Result,
                                      credentials, site);
    // The analyte is passed on to the decoder with each page.
    download.decode = [this](const QByteArray& page, int& added) {
        return readPage(page, m_AnalyteID, m_Records, added);
    };
    download.pageLimit = SWQPageLimit;
    download.firstMessage = QStringLiteral("Downloading data...");
    // For station 42 the second message reads "Station ID 42: ".
    download.secondMessage = QStringLiteral("Station ID ") + QString::number(m_StationID) + QStringLiteral(": ");
    download.run(*this);
}

bool DBSWQData::readPage(const QByteArray& page, int analyteID, QList<SWQRecord*>& records, int& added)
{
    // The analyte id is captured so that each SWQRecord reads its page with it.
    return SeriesDownload::appendRecords(page, records, added,
                                         [analyteID](SWQRecord& record, ServicePageReader& reader) {
                                             record.readPage(reader, analyteID);
                                         });
}
