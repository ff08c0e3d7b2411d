#pragma once

#include <QString>

// What the places need of geocoding and coordinates: whether the signed-in
// user may use the geocoding service (role 18), forward and reverse lookups
// through the user's geocoding account, and the conversions between
// geographic and map coordinates (datum "WGE" on both sides).
class PlaceLookup
{
public:
    PlaceLookup() = delete;

    static constexpr int GeocodingRole = 18;

    static bool mayGeocode();
    // The address (blanks made "+") to coordinates; success needs both
    // coordinates different from 0. formatted is the service's address.
    static bool geocode(const QString& address, double* latitude, double* longitude, QString* formatted,
        bool showMessage);
    // The address of the point; on success the point becomes the one found.
    static bool reverseGeocode(double* longitude, double* latitude, QString* address, bool showMessage);
    static bool toMap(double latitude, double longitude, double* x, double* y);
    static bool toGeographic(double x, double y, double* latitude, double* longitude);
    // The text simplified with every blank replaced by "+", as the lookups send it.
    static QString queryText(const QString& text);
};
