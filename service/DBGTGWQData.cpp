/*
 * Downloads one analyte's results at one GeoTracker well. SeriesDownload first asks
 * GetNumberOfGeoTrackerGWQRecords3 for the count, then requests pages of at most 1000 from
 * GetGeoTrackerGWQRecords3GZip. Both requests are filled by the same well-and-analyte lambda.
 * readPage decodes each inflated page and appends to m_Records, by value, only the results with a
 * positive sampling time.
 */
#include "service/DBGTGWQData.h"

#include "service/SeriesDownload.h"
#include "service/ServiceCall.h"

#include <utility>

namespace {

constexpr int GTGWQPageLimit = 1000;

} // namespace

DBGTGWQData::DBGTGWQData(int wellID, QString analyte)
    : m_WellID(wellID), m_Analyte(std::move(analyte))
{
}

void DBGTGWQData::run()
{
    getAllFields();
    emit actionEnds(m_Status);
}

void DBGTGWQData::getAllFields()
{
    ServiceCredentials credentials;
    // Both requests store a pointer to this string, so it has to be a local that outlives
    // download.run; a temporary from toStdString would leave the pointer dangling.
    std::string analyte = m_Analyte.toStdString();
    SeriesDownload download;
    download.countOperation = "GetNumberOfGeoTrackerGWQRecords3";
    // The well and analyte of both requests.
    const auto wellAnalyte = [&](auto& request) {
        request.WellID = m_WellID;
        request.Analyte = &analyte;
    };
    download.count = ServiceCall::count(
        &DataService2SoapProxy::GetNumberOfGeoTrackerGWQRecords3,
        &_ns1__GetNumberOfGeoTrackerGWQRecords3Response::GetNumberOfGeoTrackerGWQRecords3Result, credentials,
        wellAnalyte);
    download.page = ServiceCall::page(&DataService2SoapProxy::GetGeoTrackerGWQRecords3GZip,
                                      &_ns1__GetGeoTrackerGWQRecords3GZipResponse::GetGeoTrackerGWQRecords3GZipResult,
                                      credentials, wellAnalyte);
    download.decode = [this](const QByteArray& page, int& added) { return readPage(page, m_Records, added); };
    download.pageLimit = GTGWQPageLimit;
    download.firstMessage = QStringLiteral("Downloading data...");
    download.secondMessage = QStringLiteral("Well ID ") + QString::number(m_WellID) + QStringLiteral(": ");
    download.logName = QStringLiteral("DBGTGWQData::getAllFields");
    download.run(*this);
}

bool DBGTGWQData::readPage(const QByteArray& page, std::vector<GTGWQRecord>& records, int& added)
{
    ServicePageReader reader(page);
    added = 0;
    return reader.readRecords(
        [](ServicePageReader& in) {
            GTGWQRecord record;
            record.readPage(in);
            return record;
        },
        [&](const GTGWQRecord& record) {
            // added is counted before the filter. For example, a page of 1000 results with 3 at
            // time 0 gives added 1000 but appends 997.
            ++added;
            if (record.MeasurementDateTime > 0.0)
                records.push_back(record);
        });
}
