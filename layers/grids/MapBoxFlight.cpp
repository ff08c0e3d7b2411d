// The camera flight to a map box for the gridded and data maps' "Zoom to".
#include "layers/grids/MapBoxFlight.h"

#include "app/GAppData.h"
#include "canvas/XCanvas3D.h"
#include "canvas/XInteractorStyleTrackball.h"

#include <algorithm>

void MapBoxFlight::flyTo(double xmin, double ymin, double xmax, double ymax)
{
    if (!g_AppData || !g_AppData->m_Canvas)
        return;
    const double w = xmax - xmin;
    const double h = ymax - ymin;
    const double widthPerScale = g_AppData->m_ViewWidthPerScale;
    const double heightPerScale = g_AppData->m_ViewHeightPerScale;
    double scale = 0.0;
    // Example: a 5000 by 2000 box with view sizes per scale of 10 and 5 gives max(500, 400) = 500,
    // and the camera flies at 550.
    if ((w > 1000.0 || h > 1000.0) && widthPerScale != 0.0 && heightPerScale != 0.0) {
        scale = std::max(w / widthPerScale, h / heightPerScale);
    } else {
        // Small boxes are treated as 1000 units on each side; a view size per scale of 0 falls
        // back to 1.
        const double a = widthPerScale != 0.0 ? 1000.0 / widthPerScale : 1.0;
        const double b = heightPerScale != 0.0 ? 1000.0 / heightPerScale : 1.0;
        scale = std::max(a, b);
    }
    XCanvas3D* canvas = g_AppData->m_Canvas;
    canvas->flyTo((xmin + xmax) * 0.5, (ymin + ymax) * 0.5, 1.1 * scale, 50, 1000.0);
    // The trackball style is updated after the flight is started.
    canvas->m_TrackballStyle->Update();
}
