#pragma once

#include "devweb/WebRoute.h"

// The point elevation service of the national map over a made-up terrain:
// "/epqs/pqs.php?x=<longitude>&y=<latitude>&units=Feet|Meters&output=xml"
// answers an Elevation_Query ("Elevation", "Units") for any point on the
// globe, so the demo's status bar and cross sections have a ground surface.
// Coordinates that are not numbers, or lie off the globe, answer the
// service's no-data value -1000000; any other path is unknown.
class ElevationRoute : public WebRoute
{
public:
    // Metres above sea level at a point: a valley floor rising towards the
    // hills on either side, with gentle undulations, never below 0.
    static double terrainMetres(double longitude, double latitude);

    QString family() const override;
    QString prefix() const override;
    WebReply answer(const WebRequest& request) override;
};
