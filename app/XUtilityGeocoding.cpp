// Geocoding: the user's account from the data service, and forward and reverse requests to the
// public geocoding services through XGeocoder.
#include "app/XUtility.h"

#include "app/GAppData.h"
#include "app/XGeocoder.h"
#include "app/XPrompt.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceCallScope.h"
#include "service/ServiceProxies.h"

#include "soapDataService2SoapProxy.h"

#include <QUrlQuery>

#include <exception>

namespace {

// The request's path for the service of the host: googlePath for the Google host, bingPath for
// Bing's; empty for any other host.
QString providerPath(const QString& lowerHost, const QString& googlePath, const QString& bingPath)
{
    // The settings are read again on each call; both hosts are lowered here, and callers pass a
    // lowered host, so the match ignores case.
    const XGeocoder::Settings settings = XGeocoder::settings();
    if (lowerHost == settings.googleHost.toLower())
        return googlePath;
    if (lowerHost == settings.bingHost.toLower())
        return bingPath;
    return QString();
}

// The query of the items, each value percent-encoded so that "&", "#" and
// "=" in a typed address stay inside its parameter.
QString query(const QList<QPair<QString, QString>>& items)
{
    // QUrlQuery encodes each value on its own, so the separators it writes between items are the
    // only bare "&" and "=" in the result.
    QUrlQuery q;
    q.setQueryItems(items);
    return q.query(QUrl::FullyEncoded);
}

// Fixed notation with six decimals, so no exponent form reaches the request, e.g. 51.5 gives
// "51.500000" and -0.1 gives "-0.100000".
QString geocodeCoordinate(double value)
{
    return QString::number(value, 'f', 6);
}

void showAddressBox(const QString& text)
{
    XPrompt::information(GAppData::dialogParent(), QStringLiteral("Address"), text);
}

} // namespace

// The configured Bing host and fallback key are the answer unless the credentials yield content
// and the service then returns at least two strings; only the first two are used.
QStringList XUtility::getGeocodingAccountData(const QString& userName, const QString& password)
{
    const XGeocoder::Settings settings = XGeocoder::settings();
    QStringList account{settings.bingHost, settings.fallbackKey};
    QByteArray bytes;
    if (!credentialContent(userName, password, QStringLiteral("QVX"), &bytes))
        return account;
    xsd__base64Binary content;
    // The request borrows the buffer of bytes without a copy; bytes lives until this function
    // returns, which covers the call made inside the lambda.
    content.__ptr = reinterpret_cast<unsigned char*>(bytes.data());
    content.__size = bytes.size();
    DataService2SoapProxy& proxy = ServiceProxies::forCurrentThread();
    ServiceAttempt::run("GetGeocodingAccountData", [&]() {
        ServiceCallScope scope(proxy);
        _ns1__GetGeocodingAccountData request;
        request.content = &content;
        _ns1__GetGeocodingAccountDataResponse response;
        // A failed call, a missing result or fewer than two strings leaves account at its
        // defaults.
        if (proxy.GetGeocodingAccountData(&request, response) != SOAP_OK || !response.GetGeocodingAccountDataResult
            || response.GetGeocodingAccountDataResult->string.size() < 2)
            return false;
        const std::vector<std::string>& texts = response.GetGeocodingAccountDataResult->string;
        account = QStringList{QString::fromStdString(texts[0]), QString::fromStdString(texts[1])};
        return true;
    });
    return account;
}

// The Google request sends the address with sensor=false and no key; the Bing request sends it as
// q with o=xml and the key. An unknown host returns false at once with no message, even when
// showMessage is set, and leaves message and both coordinates untouched.
bool XUtility::geocodeAddress(const QString& host, const QString& key, const QString& address, double* latitude,
                              double* longitude, QString& message, bool showMessage)
{
    try {
        const QString lowerHost = host.toLower();
        const QString path = providerPath(
            lowerHost,
            QStringLiteral("/maps/api/geocode/xml?")
                + query({{QStringLiteral("address"), address}, {QStringLiteral("sensor"), QStringLiteral("false")}}),
            QStringLiteral("/REST/v1/Locations?")
                + query({{QStringLiteral("q"), address}, {QStringLiteral("o"), QStringLiteral("xml")},
                         {QStringLiteral("key"), key}}));
        // An empty path means the host matched neither service.
        if (path.isEmpty())
            return false;
        XGeocoder geocoder(lowerHost, path);
        message = geocoder.ForwardGeocoding();
        *latitude = 0.0;
        *longitude = 0.0;
        // Both coordinates were zeroed before this test, so a failed lookup that got this far
        // leaves 0, 0 in them.
        if (geocoder.m_ForwardOK) {
            *latitude = geocoder.m_Location.m_Latitude.toDouble();
            *longitude = geocoder.m_Location.m_Longitude.toDouble();
            return true;
        }
        if (showMessage)
            showAddressBox(message);
        return false;
    } catch (const std::exception&) {
        message = QStringLiteral("Could not locate the address");
        if (showMessage)
            showAddressBox(message);
        return false;
    }
}

// longitude and latitude are read as the point and, on success, overwritten with the geocoder's
// location; the point text is latitude first, e.g. "48.858400,2.294500". On failure address still
// holds what the geocoder returned, while the box shows a fixed text.
bool XUtility::reverseGeocode(const QString& host, const QString& key, double* longitude, double* latitude,
                              QString& address, bool showMessage)
{
    const QString lowerHost = host.toLower();
    const QString point = geocodeCoordinate(*latitude) + QLatin1Char(',') + geocodeCoordinate(*longitude);
    // The Google point goes into the query unencoded, as it holds only digits, ".", "-" and ",";
    // Bing takes it as a segment of the path.
    const QString path = providerPath(
        lowerHost, QStringLiteral("/maps/api/geocode/xml?latlng=") + point + QStringLiteral("&sensor=false"),
        QStringLiteral("/REST/v1/Locations/") + point + QLatin1Char('?')
            + query({{QStringLiteral("o"), QStringLiteral("xml")}, {QStringLiteral("key"), key}}));
    if (path.isEmpty())
        return false;
    XGeocoder geocoder(lowerHost, path);
    address = geocoder.ReverseGeocoding();
    if (geocoder.m_ReverseOK) {
        *longitude = geocoder.m_Location.m_Longitude.toDouble();
        *latitude = geocoder.m_Location.m_Latitude.toDouble();
        return true;
    }
    if (showMessage)
        showAddressBox(QStringLiteral("Could not determine the address."));
    return false;
}
