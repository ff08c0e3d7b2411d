#pragma once

#include <QString>

class ZOSM;
class vtkImageData;

// One tile of a web base map as the visual draws it: its column, row and
// zoom, its extent in map metres, its quadkey, and its image (owned).
class OSMTile
{
public:
    // Computes the extent from the tile arithmetic of the map; the image
    // starts empty.
    OSMTile(ZOSM* map, int x, int y, int zoom, const QString& quadkey);
    ~OSMTile();
    OSMTile(const OSMTile&) = delete;
    OSMTile& operator=(const OSMTile&) = delete;

    int m_X;
    int m_Y;
    int m_Zoom;
    double m_West = 0.0;    // map metres
    double m_South = 0.0;
    double m_East = 0.0;
    double m_North = 0.0;
    QString m_Quadkey;
    ZOSM* m_Map;            // not owned
    vtkImageData* m_Image;
};
