/*
 * Downloads the water levels of one GeoTracker well with SeriesDownload. The page callable asks
 * GetGeoTrackerGWLRecords4GZip for the well. readPage decodes each inflated page into
 * GTGWLElevationRecord values held by value in m_Records. fetchPages takes m_ValueCount as the
 * number of levels to fetch.
 */
#include "service/DBGTGWLElevationData.h"

#include "service/SeriesDownload.h"
#include "service/ServiceCall.h"

namespace {

// The most levels asked for in one page; it is handed to SeriesDownload as pageLimit.
constexpr int GTGWLPageLimit = 4000;

} // namespace

DBGTGWLElevationData::DBGTGWLElevationData(int wellID, int lengthUnitID)
    : m_WellID(wellID), m_LengthUnitID(lengthUnitID)
{
}

void DBGTGWLElevationData::run()
{
    getAllFields();
    emit actionEnds(m_Status);
}

void DBGTGWLElevationData::getAllFields()
{
    ServiceCredentials credentials;
    SeriesDownload download;
    download.page = ServiceCall::page(&DataService2SoapProxy::GetGeoTrackerGWLRecords4GZip,
                                      &_ns1__GetGeoTrackerGWLRecords4GZipResponse::GetGeoTrackerGWLRecords4GZipResult,
                                      credentials, [this](_ns1__GetGeoTrackerGWLRecords4GZip& request) {
                                          request.WellID = m_WellID;
                                      });
    // The decoder captures this and appends to m_Records. Neither it nor getAllFields clears the
    // vector first.
    download.decode = [this](const QByteArray& page, int& added) { return readPage(page, m_Records, added); };
    download.pageLimit = GTGWLPageLimit;
    download.firstMessage = QStringLiteral("Downloading groundwater level data...");
    download.secondMessage = QStringLiteral("Well ID ") + QString::number(m_WellID) + QStringLiteral(": ");
    download.fetchPages(*this, m_ValueCount);
}

bool DBGTGWLElevationData::readPage(const QByteArray& page, std::vector<GTGWLElevationRecord>& records, int& added)
{
    ServicePageReader reader(page);
    // added is reset so it counts this page alone. readRecords builds each record with the first
    // lambda and hands it to the second.
    added = 0;
    return reader.readRecords(
        [](ServicePageReader& in) {
            GTGWLElevationRecord record;
            record.readPage(in);
            return record;
        },
        [&](const GTGWLElevationRecord& record) {
            // Every decoded level is kept, so added equals the number appended by this page.
            records.push_back(record);
            ++added;
        });
}
