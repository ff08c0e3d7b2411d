// Geocoding and coordinate conversions of the places, through the user's
// geocoding account and the application's conversions.
#include "layers/places/PlaceLookup.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"

namespace {

// The same datum text is passed as both the source and the target of each conversion.
const QString Datum = QStringLiteral("WGE");

} // namespace

bool PlaceLookup::mayGeocode()
{
    // Without a signed-in user nobody may geocode.
    return g_CurrentUser && g_CurrentUser->m_RoleIDs.contains(GeocodingRole);
}

QString PlaceLookup::queryText(const QString& text)
{
    // For example "  Main   Street " simplifies to "Main Street" and is sent as "Main+Street".
    return text.simplified().replace(QLatin1Char(' '), QLatin1Char('+'));
}

bool PlaceLookup::geocode(const QString& address, double* latitude, double* longitude, QString* formatted,
    bool showMessage)
{
    // Without application data no lookup is made and the outputs are not touched.
    if (!g_AppData)
        return false;
    double lat = 0.0, lon = 0.0;
    QString message;
    // A result at exactly 0 latitude or 0 longitude counts as a failure, and any failure leaves
    // the outputs as they were.
    if (!XUtility::geocodeAddress(g_AppData->m_GeocodingHost, g_AppData->m_GeocodingKey, address, &lat, &lon, message,
            showMessage)
        || lat == 0.0 || lon == 0.0)
        return false;
    *latitude = lat;
    *longitude = lon;
    // formatted may be null; when given, it receives the text the lookup returned with the
    // coordinates.
    if (formatted)
        *formatted = message;
    return true;
}

bool PlaceLookup::reverseGeocode(double* longitude, double* latitude, QString* address, bool showMessage)
{
    if (!g_AppData)
        return false;
    QString found;
    // The point's coordinates are passed through, so the lookup itself may move them to the point
    // it found.
    if (!XUtility::reverseGeocode(g_AppData->m_GeocodingHost, g_AppData->m_GeocodingKey, longitude, latitude, found,
            showMessage))
        return false;
    *address = found;
    return true;
}

bool PlaceLookup::toMap(double latitude, double longitude, double* x, double* y)
{
    // A conversion succeeds only when it returns 0; the same holds for toGeographic.
    return XUtility::geodeticToMercator(latitude, longitude, Datum, x, y, Datum) == 0;
}

bool PlaceLookup::toGeographic(double x, double y, double* latitude, double* longitude)
{
    return XUtility::mercatorToGeodetic(x, y, Datum, latitude, longitude, Datum) == 0;
}
