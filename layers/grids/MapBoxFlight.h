#pragma once

// The "Zoom to" flight of the gridded and data maps: the camera over the centre of a map box, the
// box's larger side (at least 1000 map units) and a tenth more filling the view.
class MapBoxFlight
{
public:
    MapBoxFlight() = delete;

    // Nothing without a canvas; a view size per scale of 0 counts as a box within 1000 units.
    static void flyTo(double xmin, double ymin, double xmax, double ymax);
};
