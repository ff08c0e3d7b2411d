#pragma once

// The map view's extent (map coordinates) as the aerial-photo layer reads it before it picks,
// loads or prunes tiles.
struct TileViewExtent
{
    double xmin = 0.0;
    double ymin = 0.0;
    double xmax = 0.0;
    double ymax = 0.0;

    // The application's view extent, clamped to the map's limits.
    static TileViewExtent current();
};
