// The GeoTracker cleanup-site layer's data object: its download.
#include "layers/envsites/ZGTSite.h"

#include "soapDataService2SoapProxy.h"

ZGTSite::ZGTSite() : ZGTLayerData(QStringLiteral("GeoTracker Site Map"), QStringLiteral("Site Map"), 2)
{
}

ZGTSite::~ZGTSite() = default;

void ZGTSite::clearRecords()
{
    // Assigning an empty list drops the previous area's sites. Retrieve does this first, so a
    // failed or empty count leaves the layer with no records.
    records = QList<GTSiteRecord>();
}

QString ZGTSite::siteTypeName(int code)
{
    static const char* const names[] = { "Land Disposal Site", "Military Privatized Site", "Military UST Site",
        "Military Cleanup Site", "Cleanup Program Site", "LUST Cleanup Site" };
    // The range check matches the six names. Code 4 gives "Cleanup Program Site", while 6 or -1
    // gives an empty text, which ExportTSV writes as an empty SiteType cell.
    return code >= 0 && code < 6 ? QLatin1String(names[code]) : QString();
}

bool ZGTSite::Retrieve()
{
    clearRecords();
    int count = 0;
    // fetchFailed is set only by a failed count. A count of 0 returns false without marking
    // failure.
    fetchFailed = !countSites(QStringLiteral("site"), count);
    if (fetchFailed || count <= 0)
        return false;

    return downloadSites<_ns1__GetGeoTrackerSites4GZip>(
        count, QStringLiteral("Downloading GeoTracker Site Data..."), records,
        [](DataService2SoapProxy& proxy, _ns1__GetGeoTrackerSites4GZip& request) -> xsd__base64Binary* {
            _ns1__GetGeoTrackerSites4GZipResponse response;
            // Any status other than SOAP_OK yields null in place of a payload.
            if (proxy.GetGeoTrackerSites4GZip(&request, response) != SOAP_OK)
                return nullptr;
            return response.GetGeoTrackerSites4GZipResult;
        },
        [](GTSiteRecord&) {});
}
