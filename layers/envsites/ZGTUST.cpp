// The GeoTracker permitted UST layer's data object: its download.
#include "layers/envsites/ZGTUST.h"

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
    // Unlike the site layer, a count of 0 is not turned away here and goes on to downloadSites.
    // Only a failed count stops the download.
    fetchFailed = !countSites(QStringLiteral("permitted_ust"), count);
    if (fetchFailed)
        return false;

    return downloadSites<_ns1__GetGeoTrackerUST4GZip>(
        count, QStringLiteral("Downloading GeoTracker Permitted UST Data..."), records,
        [](DataService2SoapProxy& proxy, _ns1__GetGeoTrackerUST4GZip& request) -> xsd__base64Binary* {
            _ns1__GetGeoTrackerUST4GZipResponse response;
            if (proxy.GetGeoTrackerUST4GZip(&request, response) != SOAP_OK)
                return nullptr;
            return response.GetGeoTrackerUST4GZipResult;
        },
        [](GTUSTRecord&) {});
}
