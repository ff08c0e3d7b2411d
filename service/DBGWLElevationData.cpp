/*
 * Supplies a well's groundwater levels from the current cached block, or else from the service.
 * CachedSeriesRetriever is given the table "GWL" and the version "1.03", and lastChangeQuery
 * supplies the SQL that reads the well's LastUpdateGWL. On a download, SeriesDownload sends the
 * count request GetNumberofGWLRecords and asks for pages of at most 4000 from GetGWLRecordsGZip.
 * readPage decodes each page into m_Records.
 */
#include "service/DBGWLElevationData.h"

#include "app/GAppData.h"
#include "service/SeriesDownload.h"
#include "service/ServiceCall.h"

namespace {

constexpr int GWLPageLimit = 4000;

} // namespace

DBGWLElevationData::DBGWLElevationData(int wellID, int lengthUnitID)
    : CachedSeriesRetriever(QStringLiteral("GWL"), QStringLiteral("1.03")),
      m_WellID(wellID), m_LengthUnitID(lengthUnitID)
{
    // The cache store is taken here in the constructor; it stays null when there is no application
    // data.
    m_CacheStore = g_AppData ? g_AppData->m_Cache : nullptr;
}

void DBGWLElevationData::run()
{
    // The key string names the well only and not the length unit.
    m_CacheKey = cacheKeyFor(QStringLiteral("DBGWLElevationData_") + QString::number(m_WellID));
    getAllFields();
    emit actionEnds(m_Status);
}

QString DBGWLElevationData::lastChangeQuery() const
{
    // The well ID enters the query as a formatted number.
    return QStringLiteral("select LastUpdateGWL from Well where WellID = ") + QString::number(m_WellID);
}

void DBGWLElevationData::getAllFields()
{
    // A current cached block is the whole fetch, so no request reaches the service.
    if (takeCurrentBlock())
        return;

    ServiceCredentials credentials;
    SeriesDownload download;
    download.countOperation = "GetNumberofGWLRecords";
    // The site of both requests.
    const auto site = [this](auto& request) {
        request.wellID = m_WellID;
    };
    download.count = ServiceCall::count(&DataService2SoapProxy::GetNumberofGWLRecords,
                                        &_ns1__GetNumberofGWLRecordsResponse::GetNumberofGWLRecordsResult,
                                        credentials, site);
    download.page = ServiceCall::page(&DataService2SoapProxy::GetGWLRecordsGZip,
                                      &_ns1__GetGWLRecordsGZipResponse::GetGWLRecordsGZipResult,
                                      credentials, site);
    // The decoder captures this and appends to m_Records.
    download.decode = [this](const QByteArray& page, int& added) { return readPage(page, m_Records, added); };
    download.pageLimit = GWLPageLimit;
    download.firstMessage = QStringLiteral("Downloading groundwater level data...");
    download.secondMessage = QStringLiteral("Well ID ") + QString::number(m_WellID) + QStringLiteral(": ");
    download.logName = QStringLiteral("DBGWLElevationData::getAllFields");
    download.run(*this);
}

bool DBGWLElevationData::readPage(const QByteArray& page, QList<GWLElevationRecord*>& records, int& added)
{
    // appendRecords builds each record by letting GWLElevationRecord::readPage read its fields
    // from the page reader.
    return SeriesDownload::appendRecords(page, records, added,
                                         [](GWLElevationRecord& record, ServicePageReader& reader) {
                                             record.readPage(reader);
                                         });
}
