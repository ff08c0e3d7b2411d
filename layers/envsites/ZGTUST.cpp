// The GeoTracker permitted UST layer's data object: its download.
#include "layers/envsites/ZGTUST.h"

#include "layers/envsites/EnvSiteDownload.h"
#include "service/ServicePageReader.h"

#include "soapDataService2SoapProxy.h"

ZGTUST::ZGTUST()
    : ZGTLayerData(QStringLiteral("GeoTracker Permitted UST Map"), QStringLiteral("Permitted UST Map"), 0)
{
}

ZGTUST::~ZGTUST() = default;

void ZGTUST::clearRecords()
{
    records = QList<GTUSTRecord>();
}

bool ZGTUST::Retrieve()
{
    clearRecords();
    int count = 0;
    if (!countSites(QStringLiteral("permitted_ust"), count))
        return false;

    GTUSTRecord record;
    EnvSiteDownload download(QStringLiteral("Downloading GeoTracker Permitted UST Data..."), showProgress);
    const bool done = download.run(
        count,
        [this](int startingRecord, int requestedChunkSize, QByteArray& payload) {
            return fetchSitePage<_ns1__GetGeoTrackerUST4GZip>(startingRecord, requestedChunkSize, payload,
                [](DataService2SoapProxy& proxy, _ns1__GetGeoTrackerUST4GZip& request) {
                    _ns1__GetGeoTrackerUST4GZipResponse response;
                    return proxy.GetGeoTrackerUST4GZip(&request, response) == SOAP_OK
                        ? response.GetGeoTrackerUST4GZipResult
                        : nullptr;
                });
        },
        [this, &record](ServicePageReader& in) {
            record.read(in);
            if (in.ok()
                && EnvSiteDownload::placeSite(record.latitude, record.longitude, areaPolygon, record.mapX,
                    record.mapY))
                records.append(record);
        });
    if (done)
        retrieved = true;
    return done;
}
