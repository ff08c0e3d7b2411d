/*
 * Supplies a well's production periods from the current cached block, or else from the service.
 * CachedSeriesRetriever is given the table "GWP" and the version "1.01", and lastChangeQuery
 * supplies the SQL that reads the well's LastUpdateGWP. On a download, SeriesDownload sends
 * GetNumberofGWPRecords for the count and asks for pages of at most 2000 from GetGWPRecordsGZip2.
 * readPage decodes each page into m_Records.
 */
#include "service/DBGWProductionData.h"

#include "app/GAppData.h"
#include "service/SeriesDownload.h"
#include "service/ServiceCall.h"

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
    // Taken in run, so each run uses the application's cache store as it is at that moment; it is
    // null without application data.
    m_CacheStore = g_AppData ? g_AppData->m_Cache : nullptr;
    // For example, well 42 gives "DBGWProductionData_42" to cacheKeyFor. The volume unit is not
    // part of the key.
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
    // A current cached block is the whole fetch, so no request reaches the service.
    if (takeCurrentBlock())
        return;

    ServiceCredentials credentials;
    SeriesDownload download;
    download.countOperation = "GetNumberofGWPRecords";
    // The site of both requests.
    const auto site = [this](auto& request) {
        request.wellID = m_WellID;
    };
    download.count = ServiceCall::count(&DataService2SoapProxy::GetNumberofGWPRecords,
                                        &_ns1__GetNumberofGWPRecordsResponse::GetNumberofGWPRecordsResult,
                                        credentials, site);
    download.page = ServiceCall::page(&DataService2SoapProxy::GetGWPRecordsGZip2,
                                      &_ns1__GetGWPRecordsGZip2Response::GetGWPRecordsGZip2Result,
                                      credentials, site);
    // The decoder captures this and appends to m_Records.
    download.decode = [this](const QByteArray& page, int& added) { return readPage(page, m_Records, added); };
    download.pageLimit = GWPPageLimit;
    download.firstMessage = QStringLiteral("Downloading groundwater production data...");
    download.secondMessage = QStringLiteral("Well ID ") + QString::number(m_WellID) + QStringLiteral(": ");
    // Unlike the other downloads in this document, no logName is set before the run.
    download.run(*this);
}

bool DBGWProductionData::readPage(const QByteArray& page, QList<GWProductionRecord*>& records, int& added)
{
    // appendRecords builds each record by letting GWProductionRecord::readPage read its fields
    // from the page reader.
    return SeriesDownload::appendRecords(page, records, added,
                                         [](GWProductionRecord& record, ServicePageReader& reader) {
                                             record.readPage(reader);
                                         });
}
