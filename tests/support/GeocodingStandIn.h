#pragma once

#include "support/DevWeb.h"

#include "app/XGeocoder.h"

#include <QString>

class GAppData;

// devweb as both geocoding services for a test: the geocoder's settings point
// the Google host at "localhost:<port>" and the Bing host at
// "127.0.0.1:<port>" over http; the application state's geocoding account is
// set to one of them. The old settings come back with the destructor.
class GeocodingStandIn
{
public:
    GeocodingStandIn() = default;
    GeocodingStandIn(const GeocodingStandIn&) = delete;
    GeocodingStandIn& operator=(const GeocodingStandIn&) = delete;
    ~GeocodingStandIn();

    bool start(QString* error = nullptr);
    // The account of the application state: Bing (with a key) or Google.
    void useBing(GAppData& app) const;
    void useGoogle(GAppData& app) const;

    QString googleHost() const;
    QString bingHost() const;

    DevWeb m_Web;

private:
    XGeocoder::Settings m_Previous;
    bool m_Started = false;
};
