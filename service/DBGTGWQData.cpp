#include "service/DBGTGWQData.h"

#include "app/ServiceCredentials.h"
#include "service/SeriesDownload.h"

#include "soapDataService2SoapProxy.h"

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
    const std::string analyte = m_Analyte.toStdString();
    SeriesDownload download;
    download.countOperation = "GetNumberOfGeoTrackerGWQRecords3";
    download.count = [&](DataService2SoapProxy& proxy, int& count) {
        _ns1__GetNumberOfGeoTrackerGWQRecords3 request;
        std::string text = analyte;
        request.WellID = m_WellID;
        request.Analyte = &text;
        credentials.fill(request);
        _ns1__GetNumberOfGeoTrackerGWQRecords3Response response;
        if (proxy.GetNumberOfGeoTrackerGWQRecords3(&request, response) != SOAP_OK)
            return false;
        count = response.GetNumberOfGeoTrackerGWQRecords3Result;
        return true;
    };
    download.page = [&](DataService2SoapProxy& proxy, int startingRecord,
                        int requestedChunkSize) -> const xsd__base64Binary* {
        _ns1__GetGeoTrackerGWQRecords3GZip request;
        std::string text = analyte;
        request.WellID = m_WellID;
        request.Analyte = &text;
        request.startingRecord = startingRecord;
        request.requestedChunkSize = requestedChunkSize;
        credentials.fill(request);
        _ns1__GetGeoTrackerGWQRecords3GZipResponse response;
        if (proxy.GetGeoTrackerGWQRecords3GZip(&request, response) != SOAP_OK)
            return nullptr;
        return response.GetGeoTrackerGWQRecords3GZipResult;
    };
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
            ++added;
            if (record.MeasurementDateTime > 0.0)
                records.push_back(record);
        });
}
