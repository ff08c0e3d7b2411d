// The GeoTracker cleanup-site layer's data object: its download.
#include "layers/envsites/ZGTSite.h"

#include "layers/envsites/EnvSiteDownload.h"
#include "service/ServicePageReader.h"

#include "soapDataService2SoapProxy.h"

ZGTSite::ZGTSite() : ZGTLayerData(QStringLiteral("GeoTracker Site Map"), QStringLiteral("Site Map"), 2)
{
}

ZGTSite::~ZGTSite() = default;

void ZGTSite::clearRecords()
{
    records = QList<GTSiteRecord>();
}

QString ZGTSite::siteTypeName(int code)
{
    static const char* const names[] = { "Land Disposal Site", "Military Privatized Site", "Military UST Site",
        "Military Cleanup Site", "Cleanup Program Site", "LUST Cleanup Site" };
    return code >= 0 && code < 6 ? QLatin1String(names[code]) : QString();
}

bool ZGTSite::Retrieve()
{
    clearRecords();
    int count = 0;
    if (!countSites(QStringLiteral("site"), count) || count <= 0)
        return false;

    GTSiteRecord record;
    EnvSiteDownload download(QStringLiteral("Downloading GeoTracker Site Data..."), showProgress);
    const bool done = download.run(
        count,
        [this](int startingRecord, int requestedChunkSize, QByteArray& payload) {
            return fetchSitePage<_ns1__GetGeoTrackerSites4GZip>(startingRecord, requestedChunkSize, payload,
                [](DataService2SoapProxy& proxy, _ns1__GetGeoTrackerSites4GZip& request) {
                    _ns1__GetGeoTrackerSites4GZipResponse response;
                    return proxy.GetGeoTrackerSites4GZip(&request, response) == SOAP_OK
                        ? response.GetGeoTrackerSites4GZipResult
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
