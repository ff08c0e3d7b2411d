#include "service/DBGTGWLElevationData.h"

#include "app/ServiceCredentials.h"
#include "service/SeriesDownload.h"

#include "soapDataService2SoapProxy.h"

namespace {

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
    download.page = [&](DataService2SoapProxy& proxy, int startingRecord,
                        int requestedChunkSize) -> const xsd__base64Binary* {
        _ns1__GetGeoTrackerGWLRecords4GZip request;
        request.WellID = m_WellID;
        request.startingRecord = startingRecord;
        request.requestedChunkSize = requestedChunkSize;
        credentials.fill(request);
        _ns1__GetGeoTrackerGWLRecords4GZipResponse response;
        if (proxy.GetGeoTrackerGWLRecords4GZip(&request, response) != SOAP_OK)
            return nullptr;
        return response.GetGeoTrackerGWLRecords4GZipResult;
    };
    download.decode = [this](const QByteArray& page, int& added) { return readPage(page, m_Records, added); };
    download.pageLimit = GTGWLPageLimit;
    download.firstMessage = QStringLiteral("Downloading groundwater level data...");
    download.secondMessage = QStringLiteral("Well ID ") + QString::number(m_WellID) + QStringLiteral(": ");
    download.fetchPages(*this, m_ValueCount);
}

bool DBGTGWLElevationData::readPage(const QByteArray& page, std::vector<GTGWLElevationRecord>& records, int& added)
{
    ServicePageReader reader(page);
    added = 0;
    return reader.readRecords(
        [](ServicePageReader& in) {
            GTGWLElevationRecord record;
            record.readPage(in);
            return record;
        },
        [&](const GTGWLElevationRecord& record) {
            records.push_back(record);
            ++added;
        });
}
