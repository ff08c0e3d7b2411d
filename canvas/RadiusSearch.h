#pragma once

#include <functional>

// What every within-radius selection of a site layer shares: the radius
// asked of the user, the world point under the last event on the map (the
// centre when no site is picked), and the white circle that shows the
// searched area while the layer is redrawn.
class RadiusSearch
{
public:
    // Runs the radius dialog; on acceptance the radius in metres.
    static bool askRadius(double* metres);
    // The radius dialog first, then the centre (x, y) on the map in degrees;
    // false, with nothing to search, when the dialog is cancelled, there is
    // no centre (haveCentre false) or the centre has no place on the globe.
    static bool askCircle(bool haveCentre, double x, double y, double* latitude, double* longitude, double* metres);
    // Whether the map point lies less than metres from the centre (degrees);
    // false for a point with no place on the globe.
    static bool mapPointWithin(double latitude, double longitude, double metres, double x, double y);
    // The world point under the interactor's last event position; false
    // without a map.
    static bool eventWorldPoint(double* x, double* y);
    // Draws the circle of the radius round the centre (degrees) in white,
    // fades it in, runs redraw, fades it out over the given seconds and
    // removes it, with the loading flag set meanwhile. A circle point that
    // has no map position ends it with "The search radius is out of
    // range." and false, before redraw runs.
    static bool showCircle(double latitude, double longitude, double metres, const double fadeSeconds[2],
        const std::function<void()>& redraw);
    // showCircle; when the circle cannot be drawn, redraw runs alone, so the
    // selection is still shown.
    static void showCircleOrRedraw(double latitude, double longitude, double metres, const double fadeSeconds[2],
        const std::function<void()>& redraw);
};
