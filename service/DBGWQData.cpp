/*
 * Supplies one analyte's results at one well from the current cached block, or else from the
 * service. CachedSeriesRetriever is given the table "GWQ" and the version "1.0", and
 * lastChangeQuery supplies the SQL that reads the well's LastUpdateGWQ. On a download,
 * SeriesDownload sends GetNumberofGWQRecords for the count and asks for pages of at most 1000 from
 * GetGWQRecordsGZip2. Both requests carry the well and the analyte, and readPage decodes each page
 * into m_Records for the analyte.
 */
#include "service/DBGWQData.h"

#include "app/GAppData.h"
#include "service/SeriesDownload.h"
#include "service/ServiceCall.h"

namespace {

constexpr int GWQPageLimit = 1000;

} // namespace

DBGWQData::DBGWQData(int wellID, int analyteID, int depthUnitID)
    : CachedSeriesRetriever(QStringLiteral("GWQ"), QStringLiteral("1.0")),
      m_WellID(wellID), m_AnalyteID(analyteID), m_DepthUnitID(depthUnitID)
{
}

void DBGWQData::run()
{
    // Taken in run, so each run uses the application's cache store as it is at that moment; it is
    // null without application data.
    m_CacheStore = g_AppData ? g_AppData->m_Cache : nullptr;
    // Both the well and the analyte are in the key. For example, well 12 with analyte 7 gives
    // "DBGWQData_12_7" to cacheKeyFor.
    m_CacheKey = cacheKeyFor(QStringLiteral("DBGWQData_%1_%2").arg(m_WellID).arg(m_AnalyteID));
    getAllFields();
    emit actionEnds(m_Status);
}

QString DBGWQData::lastChangeQuery() const
{
    // The query reads the well's LastUpdateGWQ, with no analyte in it, so every analyte of a well
    // is judged by the same value.
    return QStringLiteral("select LastUpdateGWQ from Well where WellID = ") + QString::number(m_WellID);
}

void DBGWQData::getAllFields()
{
    // A current cached block is the whole fetch, so no request reaches the service.
    if (takeCurrentBlock())
        return;

    ServiceCredentials credentials;
    SeriesDownload download;
    download.countOperation = "GetNumberofGWQRecords";
    // The site (and analyte) of both requests.
    const auto site = [this](auto& request) {
        request.wellID = m_WellID;
        request.analyteID = m_AnalyteID;
    };
    download.count = ServiceCall::count(&DataService2SoapProxy::GetNumberofGWQRecords,
                                        &_ns1__GetNumberofGWQRecordsResponse::GetNumberofGWQRecordsResult,
                                        credentials, site);
    download.page = ServiceCall::page(&DataService2SoapProxy::GetGWQRecordsGZip2,
                                      &_ns1__GetGWQRecordsGZip2Response::GetGWQRecordsGZip2Result,
                                      credentials, site);
    // The analyte is passed on because each record's decoding takes it.
    download.decode = [this](const QByteArray& page, int& added) {
        return readPage(page, m_AnalyteID, m_Records, added);
    };
    download.pageLimit = GWQPageLimit;
    download.firstMessage = QStringLiteral("Downloading data...");
    download.secondMessage = QStringLiteral("Well ID ") + QString::number(m_WellID) + QStringLiteral(": ");
    download.logName = QStringLiteral("DBGWQData::getAllFields");
    download.run(*this);
}

bool DBGWQData::readPage(const QByteArray& page, int analyteID, QList<GWQRecord*>& records, int& added)
{
    return SeriesDownload::appendRecords(page, records, added,
                                         [analyteID](GWQRecord& record, ServicePageReader& reader) {
                                             // Each record reads its fields from the page reader
                                             // and is given the analyte ID, since the decoding
                                             // takes the ID from this call.
                                             record.readPage(reader, analyteID);
                                         });
}
