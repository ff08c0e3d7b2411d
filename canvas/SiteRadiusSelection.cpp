// The frame of a site layer's within-radius selection.
#include "canvas/SiteRadiusSelection.h"

#include "app/XUtility.h"
#include "canvas/RadiusSearch.h"
#include "framework/XSiteItem.h"

void SiteRadiusSelection::run(XSiteItem* layer, const double fadeSeconds[2], bool render)
{
    double x = 0.0, y = 0.0;
    const bool haveCentre = layer->pickedSitePosition(&x, &y) || RadiusSearch::eventWorldPoint(&x, &y);
    double latitude = 0.0, longitude = 0.0, metres = 0.0;
    if (!RadiusSearch::askCircle(haveCentre, x, y, &latitude, &longitude, &metres))
        return;
    layer->selectSitesWhere(
        [&](const XSiteItem::SitePoint& site) {
            if (!site.displayed || site.selected)
                return false;
            // Sites that keep their own degrees are measured by them, not by their map position.
            return site.geodetic
                ? XUtility::haversineDistance(latitude, longitude, site.latitude, site.longitude) < metres
                : RadiusSearch::mapPointWithin(latitude, longitude, metres, site.x, site.y);
        },
        XSiteItem::SiteArea::Radius);
    RadiusSearch::showCircleOrRedraw(latitude, longitude, metres, fadeSeconds, [layer, render]() { layer->Redraw(render); });
}
