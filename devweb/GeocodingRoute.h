#pragma once

#include "devweb/WebRoute.h"

#include <QList>
#include <QString>
#include <QStringList>

// The two geocoding services over a small table of demo addresses, each in
// its own dialect: Google's "/maps/api/geocode/xml?address=<text>" and
// "?latlng=<lat>,<lng>" answer a GeocodeResponse ("status", "formatted_address",
// "lat", "lng"); Bing's "/REST/v1/Locations?q=<text>&key=<key>" and
// "/REST/v1/Locations/<lat>,<lng>?key=<key>" answer a Response
// ("StatusDescription", "FormattedAddress", "Latitude", "Longitude"). An
// address is found when it matches one of a demo address's spellings
// (letter case, commas, "+" for blanks and runs of blanks ignored); a point
// finds the nearest demo address within 5 km, and any other point of the demo
// valley a rural address made up from its place, in the town of the nearest
// valley address. Anything else answers a status other than "OK"; a Bing
// request without a key is refused.
class GeocodingRoute : public WebRoute
{
public:
    enum class Dialect { Google, Bing };

    struct Address
    {
        QStringList spellings;
        QString formatted;
        double latitude;
        double longitude;
    };

    explicit GeocodingRoute(Dialect dialect);

    // The demo addresses.
    static const QList<Address>& addresses();

    QString family() const override;
    QString prefix() const override;
    WebReply answer(const WebRequest& request) override;

private:
    const Address* find(const QString& text) const;
    const Address* nearest(double latitude, double longitude) const;
    // The made-up address of a valley point farther than 5 km from every demo address; false for a
    // point outside the valley.
    static bool ruralAddress(double latitude, double longitude, Address* address);
    WebReply reply(const Address* found) const;

    Dialect m_Dialect;
};
