/*
 * Builds the scale bar in the overlay renderer. It converts two display points 120 pixels apart
 * near the bottom-left into geographic coordinates and measures their haversine distance. That
 * distance is then snapped to a round metric length and a round imperial length. Each round length
 * is projected eastwards from the left point to find the display x of its tick. The bar, its ticks
 * and two labels are rebuilt as new actors on each update(), after removeFromRenderer() has
 * dropped the previous ones. When any conversion fails or a tick would not fall right of the
 * start, nothing is drawn.
 */
#include "canvas/VScale.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "framework/WorldPoint.h"

#include <vtkActor2D.h>
#include <vtkCellArray.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper2D.h>
#include <vtkProperty2D.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkTextActor.h>
#include <vtkTextProperty.h>

#include <cmath>

namespace {
// The WGS 84 equatorial radius in metres. It turns a ground length into an angle on the sphere.
constexpr double EarthRadius = 6378137.0;
constexpr double FeetPerMetre = 3.2808399;
// The sample points are 6 and 126 pixels from the left edge, so the measured distance covers 120
// pixels.
constexpr double SampleLeft = 6.0;
constexpr double SampleRight = 126.0;
constexpr double BarColor[3] = { 125.0 / 255.0, 173.0 / 255.0, 223.0 / 255.0 };

struct RoundRow {
    double above;
    double length;
    const char* label;
};

// The rows are ordered from largest to smallest threshold. The first row whose threshold the value
// strictly exceeds gives the round length. For example, 3200 m passes 3500 and stops at 1500,
// giving 2000 m. Values at or below the last threshold get lastLength.
double pickRow(const RoundRow* rows, int count, double value, double lastLength, const char* lastLabel,
    QString* label)
{
    for (int i = 0; i < count; ++i) {
        if (value > rows[i].above) {
            if (label)
                *label = QString::fromLatin1(rows[i].label);
            return rows[i].length;
        }
    }
    if (label)
        *label = QString::fromLatin1(lastLabel);
    return lastLength;
}

double worldToDisplayX(vtkRenderer* renderer, double x, double y)
{
    renderer->SetWorldPoint(x, y, 0.0, 1.0);
    renderer->WorldToDisplay();
    double d[3];
    renderer->GetDisplayPoint(d);
    return d[0];
}

double radians(double degrees) { return degrees * M_PI / 180.0; }
double degrees(double radians) { return radians * 180.0 / M_PI; }

// Display x of the point `length` metres due east of (lat1, lon1) on the
// sphere; latR is the latitude of the right sample point. False when the
// end cannot be placed on the map.
bool eastEnd(vtkRenderer* renderer, double lat1, double lon1, double latR, double length, double* displayX)
{
    const double delta = length / EarthRadius;
    const double theta = M_PI / 2.0;
    const double p1 = radians(lat1);
    // This is the spherical destination formula with the bearing fixed due east (theta = 90°). The
    // end longitude uses the right sample point's latitude in its denominator.
    const double endLat = std::asin(std::sin(p1) * std::cos(delta) + std::cos(p1) * std::sin(delta) * std::cos(theta));
    const double endLon = radians(lon1)
        + std::atan2(std::sin(theta) * std::sin(delta) * std::cos(p1),
            std::cos(delta) - std::sin(p1) * std::sin(radians(latR)));
    double x, y;
    // A non-zero return means the end point has no map position. The caller then draws no bar.
    if (XUtility::geodeticToMercator(degrees(endLat), degrees(endLon), "WGE", &x, &y, "WGE") != 0)
        return false;
    *displayX = worldToDisplayX(renderer, x, y);
    return true;
}

vtkSmartPointer<vtkTextActor> makeLabel(const QString& text, int x, int y)
{
    auto actor = vtkSmartPointer<vtkTextActor>::New();
    actor->SetInput(text.toLatin1().constData());
    actor->GetTextProperty()->SetFontSize(13);
    actor->GetTextProperty()->BoldOn();
    actor->GetTextProperty()->SetColor(BarColor[0], BarColor[1], BarColor[2]);
    actor->SetDisplayPosition(x, y);
    actor->PickableOff();
    return actor;
}
} // namespace

VScale::VScale()
    : VObject(nullptr)
{
}

VScale::~VScale()
{
    removeFromRenderer();
}

double VScale::roundMetres(double metres, QString* label)
{
    static const RoundRow rows[] = { { 1500000, 2000000, "2000 km" }, { 750000, 1000000, "1000 km" },
        { 350000, 500000, "500 km" }, { 150000, 200000, "200 km" }, { 75000, 100000, "100 km" },
        { 35000, 50000, "50 km" }, { 15000, 20000, "20 km" }, { 7500, 10000, "10 km" },
        { 3500, 5000, "5000 m" }, { 1500, 2000, "2000 m" }, { 750, 1000, "1000 m" }, { 350, 500, "500 m" },
        { 150, 200, "200 m" }, { 75, 100, "100 m" }, { 35, 50, "50 m" }, { 15, 20, "20 m" },
        { 7.5, 10, "10 m" }, { 3.5, 5, "5 m" }, { 1.5, 2, "2 m" } };
    // Anything at or below 1.5 m falls through to a 1 m bar labelled "1 m".
    return pickRow(rows, int(std::size(rows)), metres, 1.0, "1 m", label);
}

// The rows are in feet, but the mile rows use lengths in feet (5280 per mile). For example,
// 10498.7 ft passes 7500 and gives 10560 ft, labelled "2 mi".
double VScale::roundFeet(double feet, QString* label)
{
    static const RoundRow rows[] = { { 7500000, 10560000, "2000 mi" }, { 3500000, 5280000, "1000 mi" },
        { 1500000, 2640000, "500 mi" }, { 750000, 1056000, "200 mi" }, { 350000, 528000, "100 mi" },
        { 150000, 264000, "50 mi" }, { 75000, 105600, "20 mi" }, { 35000, 52800, "10 mi" },
        { 15000, 21120, "5 mi" }, { 7500, 10560, "2 mi" }, { 3500, 5280, "1 mi" }, { 1500, 2000, "2000 ft" },
        { 750, 1000, "1000 ft" }, { 350, 500, "500 ft" }, { 150, 200, "200 ft" }, { 75, 100, "100 ft" },
        { 35, 50, "50 ft" }, { 15, 20, "20 ft" }, { 7.5, 10, "10 ft" }, { 3.5, 5, "5 ft" }, { 1.5, 2, "2 ft" } };
    return pickRow(rows, int(std::size(rows)), feet, 1.0, "1 ft", label);
}

QString VScale::metricLabel() const
{
    return m_MetricText ? QString::fromLatin1(m_MetricText->GetInput()) : QString();
}

QString VScale::imperialLabel() const
{
    return m_ImperialText ? QString::fromLatin1(m_ImperialText->GetInput()) : QString();
}

void VScale::update()
{
    // The previous actors are removed and nulled before the build, so a failed build leaves no bar
    // and empty labels.
    removeFromRenderer();
    build();
    if (g_AppData->m_Canvas)
        g_AppData->m_Canvas->render();
}

void VScale::removeFromRenderer()
{
    vtkRenderer* overlay = g_AppData ? g_AppData->m_OverlayRenderer : nullptr;
    // The props are removed only when the overlay exists, but the pointers are cleared in every
    // case.
    for (vtkProp* prop : { static_cast<vtkProp*>(m_Line), static_cast<vtkProp*>(m_MetricText),
             static_cast<vtkProp*>(m_ImperialText) }) {
        if (prop && overlay)
            overlay->RemoveViewProp(prop);
    }
    m_Line = nullptr;
    m_MetricText = nullptr;
    m_ImperialText = nullptr;
}

bool VScale::build()
{
    vtkRenderer* renderer = g_AppData->m_Renderer;
    vtkRenderer* overlay = g_AppData->m_OverlayRenderer;
    if (!renderer || !overlay)
        return false;

    double left[3], right[3];
    WorldPoint::fromDisplay(renderer, SampleLeft, 6.0, 1.0, left);
    WorldPoint::fromDisplay(renderer, SampleRight, 6.0, 1.0, right);
    double lat1, lon1, lat2, lon2;
    if (XUtility::mercatorToGeodetic(left[0], left[1], "WGE", &lat1, &lon1, "WGE") != 0
        || XUtility::mercatorToGeodetic(right[0], right[1], "WGE", &lat2, &lon2, "WGE") != 0)
        return false;

    // For example, 3200 m measured gives a metric bar of 2000 m. It also gives 10498.7 ft, which
    // rounds to 10560 ft, or about 3218.7 m for the imperial bar.
    const double metres = XUtility::haversineDistance(lat1, lon1, lat2, lon2);
    QString metricText, imperialText;
    const double metric = roundMetres(metres, &metricText);
    // The round imperial length is converted back to metres, because eastEnd works in metres.
    const double imperial = roundFeet(metres * FeetPerMetre, &imperialText) / FeetPerMetre;

    double xM, xF;
    if (!eastEnd(renderer, lat1, lon1, lat2, metric, &xM) || !eastEnd(renderer, lat1, lon1, lat2, imperial, &xF))
        return false;
    // A tick at or left of the start would give an empty or reversed bar, so no bar is drawn.
    if (xM <= SampleLeft || xF <= SampleLeft)
        return false;
    // The display x values are truncated to whole pixels.
    const int m = static_cast<int>(xM);
    const int f = static_cast<int>(xF);

    auto points = vtkSmartPointer<vtkPoints>::New();
    // Points 0–2 form the left tick from y = 6 to 34. Point 3 is the bar's end at the metric x on
    // y = 20, and point 4 is the metric tick's foot. Points 5 and 6 are the imperial end on the
    // bar and its upper tick.
    const int coords[7][2] = { { 6, 6 }, { 6, 20 }, { 6, 34 }, { m, 20 }, { m, 6 }, { f, 20 }, { f, 34 } };
    for (const auto& c : coords)
        points->InsertNextPoint(c[0], c[1], 0.0);
    auto lines = vtkSmartPointer<vtkCellArray>::New();
    // The cell (3,5) continues the bar from the metric end to the imperial end. When the imperial
    // length is shorter, this segment runs back over the bar.
    const vtkIdType cells[6][2] = { { 0, 1 }, { 1, 2 }, { 1, 3 }, { 3, 5 }, { 3, 4 }, { 5, 6 } };
    for (const auto& c : cells)
        lines->InsertNextCell(2, c);
    auto data = vtkSmartPointer<vtkPolyData>::New();
    data->SetPoints(points);
    data->SetLines(lines);
    auto mapper = vtkSmartPointer<vtkPolyDataMapper2D>::New();
    mapper->SetInputData(data);
    m_Line = vtkSmartPointer<vtkActor2D>::New();
    m_Line->SetMapper(mapper);
    m_Line->VisibilityOn();
    m_Line->PickableOff();
    m_Line->GetProperty()->SetLineWidth(2.0);
    m_Line->GetProperty()->SetColor(BarColor[0], BarColor[1], BarColor[2]);

    // The metric label is drawn below the bar at y = 5, and the imperial label above it at y = 24,
    // both 11 pixels from the left.
    m_MetricText = makeLabel(metricText, 11, 5);
    m_ImperialText = makeLabel(imperialText, 11, 24);
    overlay->AddViewProp(m_Line);
    overlay->AddViewProp(m_MetricText);
    overlay->AddViewProp(m_ImperialText);
    overlay->ResetCameraClippingRange();
    return true;
}
