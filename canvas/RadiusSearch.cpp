// The radius dialog, the centre under the cursor and the fading search
// circle of the within-radius selections.
#include "canvas/RadiusSearch.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "canvas/RadiusDialog.h"
#include "canvas/VPolyline.h"
#include "framework/VObject.h"
#include "framework/WorldPoint.h"

#include <QObject>

#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>

#include <cmath>
#include <memory>

bool RadiusSearch::askRadius(double* metres)
{
    if (!g_AppData)
        return false;
    RadiusDialog dialog(GAppData::dialogParent(),
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
            | Qt::WindowCloseButtonHint);
    dialog.initialize();
    // Only an accepted dialog gives a radius; a cancelled one leaves metres untouched.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *metres = g_AppData->m_SearchRadius;
    // The stored radius is converted from its stored unit to unit 0, metres: 2 kilometres becomes
    // 2000.
    XUtility::convertLength(g_AppData->m_SearchRadiusUnit, 0, metres);
    return true;
}

bool RadiusSearch::askCircle(
    bool haveCentre, double x, double y, double* latitude, double* longitude, double* metres)
{
    if (!askRadius(metres))
        return false;
    const QString datum = QStringLiteral("WGE");
    // The dialog runs even without a centre, so a cancel and a missing centre both give false. A
    // nonzero return from the conversion means the point has no geodetic place.
    return haveCentre && XUtility::mercatorToGeodetic(x, y, datum, latitude, longitude, datum) == 0;
}

bool RadiusSearch::mapPointWithin(double latitude, double longitude, double metres, double x, double y)
{
    const QString datum = QStringLiteral("WGE");
    double lat = 0.0, lon = 0.0;
    // The point is first converted to degrees, and only a distance strictly below the radius
    // counts as within.
    return XUtility::mercatorToGeodetic(x, y, datum, &lat, &lon, datum) == 0
        && XUtility::haversineDistance(latitude, longitude, lat, lon) < metres;
}

bool RadiusSearch::eventWorldPoint(double* x, double* y)
{
    vtkRenderWindowInteractor* interactor = g_AppData ? g_AppData->m_Interactor : nullptr;
    vtkRenderer* renderer = g_AppData ? g_AppData->m_Renderer : nullptr;
    if (!interactor || !renderer)
        return false;
    const int* position = interactor->GetEventPosition();
    double world[3];
    // The event position is mapped at display depth 1.0, as the view extent is.
    WorldPoint::fromDisplay(renderer, position[0], position[1], 1.0, world);
    *x = world[0];
    *y = world[1];
    return true;
}

bool RadiusSearch::showCircle(double latitude, double longitude, double metres, const double fadeSeconds[2],
    const std::function<void()>& redraw)
{
    if (!g_AppData)
        return false;
    const QString datum = QStringLiteral("WGE");
    bool cursor = XUtility::setWaitCursor();
    const bool loading = g_AppData->m_Loading;
    // The loading flag is set for the whole drawing and restored to its earlier value on every
    // exit.
    g_AppData->m_Loading = true;
    auto circle = std::make_unique<VPolyline>();
    // The angular distance is the radius over the WGS 84 equatorial radius in metres: 10 km gives
    // about 0.00157 radians.
    const double d = metres / 6378137.0;
    const double phi1 = latitude * M_PI / 180.0;
    const double lambda1 = longitude * M_PI / 180.0;
    // 61 points: the last repeats the first bearing and closes the circle.
    for (int i = 0; i <= 60; ++i) {
        // The bearing steps 6 degrees at a time, so i = 60 returns to 2π, the starting bearing.
        const double theta = i * M_PI / 30.0;
        // The spherical destination formula gives the latitude and longitude reached from the
        // centre along bearing theta over the angular distance d.
        const double phi2 = std::asin(std::sin(phi1) * std::cos(d) + std::cos(phi1) * std::sin(d) * std::cos(theta));
        const double lambda2 = lambda1
            + std::atan2(std::sin(theta) * std::sin(d) * std::cos(phi1), std::cos(d) - std::sin(phi1) * std::sin(phi2));
        const double lat = phi2 * 180.0 / M_PI;
        const double lon = lambda2 * 180.0 / M_PI;
        double x = 0.0, y = 0.0;
        if (XUtility::geodeticToMercator(lat, lon, datum, &x, &y, datum) != 0) {
            // The partial circle is dropped before the warning, so nothing of it is left on the
            // map.
            circle.reset();
            XPrompt::warning(GAppData::dialogParent(), g_AppData->m_ApplicationName,
                QObject::tr("The search radius is out of range."), QMessageBox::Ok);
            g_AppData->m_Loading = loading;
            XUtility::restoreCursor(cursor);
            return false;
        }
        circle->addPoint(x, y, lon, lat);
    }
    circle->Draw(1.0, 1.0, 1.0, 3.0, 0.0);
    // The circle fades in over the first time, stays while redraw runs, then fades out over the
    // second time before it is released.
    VObject::fadeIn(circle->m_MainProps, fadeSeconds[0], 10);
    if (redraw)
        redraw();
    VObject::fadeOut(circle->m_MainProps, fadeSeconds[1], 30);
    circle.reset();
    g_AppData->m_Loading = loading;
    XUtility::restoreCursor(cursor);
    return true;
}

void RadiusSearch::showCircleOrRedraw(double latitude, double longitude, double metres, const double fadeSeconds[2],
    const std::function<void()>& redraw)
{
    if (!showCircle(latitude, longitude, metres, fadeSeconds, redraw))
        redraw();
}
