// The weather-station visual's build: the zoom limits, the fan-out round the picked station, one
// textured grid and one label actor per visible network, and the selection squares. Picking, the
// pick cross and the hover label are in VWeatherStationPick.cpp.
#include "layers/weather/VWeatherStation.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "app/ZPoint3D.h"
#include "canvas/XCanvas3D.h"
#include "framework/SiteMarks.h"
#include "framework/SymbolSquare.h"
#include "framework/labelQuads.h"
#include "layers/weather/XWeatherStationItem.h"
#include "layers/weather/ZWeatherStation.h"

#include <vtkCellArray.h>
#include <vtkDoubleArray.h>
#include <vtkGeometryFilter.h>
#include <vtkObject.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>
#include <vtkSmartPointer.h>
#include <vtkUnstructuredGrid.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Zoom limits in map units per pixel.
constexpr double WxDrawLimitLarge = 500.0;      // collections of WxLargeCollection stations or more
// Above this pixel size nothing is drawn. Between WxDrawLimitLarge and this limit, only
// collections under WxLargeCollection stations are drawn.
constexpr double WxDrawLimit = 5000.0;
constexpr int WxLargeCollection = 10000;
constexpr double WxZoomedIn = 8.0;              // labels "When Zoomed In"
// The fan-out runs only while a pixel covers fewer map units than this.
constexpr double WxFanOutZoom = 40.0;
// The fan-out, in pixels and radians.
constexpr double WxGatherRadius = 16.0;
constexpr double WxRingRadius = 32.0;
// The angle of the first ring position given to coincident stations; each later member is advanced
// by the step.
constexpr double WxStartAngle = 0.5235833333333334;
// Added to the angular step only when the group holds exactly two stations, so the pair does not
// land half a turn apart.
constexpr double WxPairExtra = 0.5235987755982988;
// A member lying within this distance of the group centre on both axes is spread by angle instead
// of along its own direction.
constexpr double WxCoincidence = 20.0;          // map units

// The grid through a geometry filter: the polygons (or lines) the actor draws.
vtkSmartPointer<vtkPolyData> wxSurface(vtkUnstructuredGrid* grid)
{
    // Update runs the filter at once, so the returned poly data is already filled when the actor
    // is built from it.
    auto filter = vtkSmartPointer<vtkGeometryFilter>::New();
    filter->SetInputData(grid);
    filter->Update();
    vtkSmartPointer<vtkPolyData> surface = filter->GetOutput();
    return surface;
}

vtkSmartPointer<vtkPoints> wxPoints()
{
    auto points = vtkSmartPointer<vtkPoints>::New();
    // Double-precision points keep full map coordinates rather than rounding them to float.
    points->SetDataTypeToDouble();
    return points;
}

} // namespace

VWeatherStation::VWeatherStation(XWeatherStationItem* item, ZWeatherStation* data)
    : VObject(data)
    , m_Item(item)
    , m_Data(data)
{
    m_OwnerItem = item;
}

double VWeatherStation::drawingDepth() const
{
    // For example, layer 3 gives -60. The float cast rounds the depth to single precision before
    // it is widened back.
    return double(float(m_Data->m_Layer * -20.0));
}

double VWeatherStation::rawPixelSize() const
{
    // Without application data or a canvas, one map unit per pixel is assumed.
    return g_AppData && g_AppData->m_Canvas ? g_AppData->m_Canvas->worldUnitsPerPixel(drawingDepth()) : 1.0;
}

double VWeatherStation::pixelSize() const
{
    // Symbol and label sizes use this floored value, while isDrawable tests the raw one.
    return std::max(rawPixelSize(), 0.1);
}

double VWeatherStation::halfWidth(double p) const
{
    // An out-of-range size setting is clamped, so it takes the first or last entry of the
    // symbol-size table.
    const int index = std::clamp(m_Data->m_CDParameters.m_SymbolSizeIndex, 0, CDParameters::SymbolSizeCount - 1);
    return p * m_Data->m_CDParameters.m_SymbolSizes[index];
}

bool VWeatherStation::labelsOn(double p) const
{
    const int display = m_Data->m_LabelDisplay;
    // With display 2 labels are drawn at every zoom; with display 1 only while a pixel is under
    // WxZoomedIn map units. Content 0 turns labels off either way.
    return m_Data->m_LabelContent != 0 && (display == 2 || (display == 1 && p < WxZoomedIn));
}

bool VWeatherStation::isDrawable() const
{
    const double p = rawPixelSize();
    // For example, at p = 1000 a collection of 12000 stations is hidden, while one of 500 stations
    // is drawn because 1000 < 5000.
    if (p < WxDrawLimitLarge)
        return true;
    if (m_Data->m_Stations.size() >= WxLargeCollection)
        return false;
    return p < WxDrawLimit;
}

QString VWeatherStation::labelText(const WeatherStationRecord& station) const
{
    switch (m_Data->m_LabelContent) {
    case 1: return station.StationName.simplified();
    case 2: return QString::number(station.StationID);
    case 3: return station.NetworkStationID.simplified();
    default: return QString();
    }
}

bool VWeatherStation::Build()
{
    return Rebuild(false, true);
}

bool VWeatherStation::Rebuild(bool option, bool render)
{
    Q_UNUSED(option);
    // The actor table is emptied first, so pickedFeatureId cannot match a prop from an earlier
    // build, even when beginRebuild stops the rebuild.
    std::fill(std::begin(m_NetworkActors), std::end(m_NetworkActors), nullptr);
    // When beginRebuild declines, nothing is drawn, but the result is still true.
    if (!SiteMarks::beginRebuild(this, isDrawable(), render))
        return true;
    // Symbols are built before the overlay because buildSymbols sets Displayed and the fanned-out
    // positions that drawOverlay reads.
    buildSymbols();
    drawOverlay();
    XUtility::clearHighlight(render);
    return true;
}

void VWeatherStation::buildSymbols()
{
    if (!g_AppData || !isDrawable())
        return;
    double extent[4] = { 0, 0, 0, 0 };
    getExtent(extent[0], extent[1], extent[2], extent[3]);
    // Every build restarts from the map position, so an earlier fan-out does not carry over.
    // Whether a station is in view is judged on its map position.
    for (WeatherStationRecord& station : m_Data->m_Stations) {
        station.DisplayX = station.MapX;
        station.DisplayY = station.MapY;
        station.OutOfView = station.MapX > extent[1] || station.MapY > extent[3] || station.MapX < extent[0]
            || station.MapY < extent[2];
    }
    const double p = pixelSize();
    const double z = drawingDepth();
    // The fan-out moves DisplayX/DisplayY before any square is placed, and only while this visual
    // is the selected item.
    if (g_AppData->m_SelectedItem == this && p < WxFanOutZoom)
        fanOut(p, z);

    const double h = halfWidth(p);
    const bool labelled = labelsOn(p);
    const double opacity = m_Data->m_Opacity / 100.0;
    double labelColour[3] = { 1.0, 220.0 / 255.0, 220.0 / 255.0 };
    // The stations of each network in map order, gathered in one walk instead of one per network.
    const QStringList& networkIDs = m_Data->m_NetworkList.m_IDs;
    // Networks past MaxNetworks get no actor and are never picked.
    const int networks = std::min(int(networkIDs.size()), int(MaxNetworks));
    std::vector<std::vector<WeatherStationRecord*>> members(static_cast<size_t>(networks));
    // Walking the map in order keeps each network's stations in the same order that
    // pickedFeatureId counts cells.
    for (WeatherStationRecord& station : m_Data->m_Stations) {
        if (station.OutOfView)
            continue;
        const int k = m_Data->networkPosition(station.NetworkID);
        if (k >= 0 && k < networks)
            members[size_t(k)].push_back(&station);
    }
    // VTK's global warnings are muted for the build and restored to their previous setting
    // afterwards.
    const int warnings = vtkObject::GetGlobalWarningDisplay();
    vtkObject::GlobalWarningDisplayOff();
    for (int k = 0; k < networks; ++k) {
        // A hidden network, or one with no station in view, makes no actor, so its slot in
        // m_NetworkActors stays null.
        if (!m_Data->m_CDParameters.isNetworkVisible(k) || members[size_t(k)].empty())
            continue;
        auto points = wxPoints();
        auto coords = vtkSmartPointer<vtkDoubleArray>::New();
        coords->SetNumberOfComponents(2);
        auto grid = vtkSmartPointer<vtkUnstructuredGrid>::New();
        grid->Allocate(vtkIdType(members[size_t(k)].size()));
        QStringList labels;
        QList<ZPoint3D> anchors;
        for (WeatherStationRecord* station : members[size_t(k)]) {
            station->Displayed = true;
            const double x = station->DisplayX;
            const double y = station->DisplayY;
            // One square cell per station, so a cell's index in this grid equals the station's
            // place in members[k].
            SymbolSquare::add(points, coords, grid, x, y, h, z);
            if (labelled) {
                labels.append(labelText(*station));
                // The label starts one pixel right of the square, or nine pixels for a selected
                // station so that it clears the selection square.
                anchors.append(ZPoint3D(x + h + (station->Selected ? 9.0 : 1.0) * p, y, z));
            }
        }
        grid->SetPoints(points);
        grid->GetPointData()->SetTCoords(coords);
        addTextLabels(m_FourthProps, labels, anchors, p, g_AppData->m_Font, g_AppData->m_FontTexture, labelColour,
            opacity);
        addScalarActor(wxSurface(grid), m_MainProps, m_Data->m_Opacity, 0.0, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0,
            m_Data->m_CDParameters.networkTexture(k), true, false, false);
        // The actor just added is the last item of m_MainProps. It is recorded under k so that a
        // picked prop can be traced back to its network.
        m_NetworkActors[k] = vtkProp::SafeDownCast(m_MainProps->GetItemAsObject(m_MainProps->GetNumberOfItems() - 1));
    }
    vtkObject::SetGlobalWarningDisplay(warnings);
}

void VWeatherStation::fanOut(double p, double z)
{
    // The picked station is found by the selected feature id; if the collection lacks it, nothing
    // fans out.
    const auto picked = m_Data->m_Stations.constFind(g_AppData->m_SelectedFeatureID);
    if (picked == m_Data->m_Stations.constEnd())
        return;
    const double reach = WxGatherRadius * p;
    double cx = picked->DisplayX;
    double cy = picked->DisplayY;
    double sumX = 0.0, sumY = 0.0;
    QVector<WeatherStationRecord*> group;
    // A station joins when it lies within reach of the current centre, and the centre then moves
    // to the mean of the members, so later stations are tested against the shifted centre and map
    // order affects the group.
    for (WeatherStationRecord& station : m_Data->m_Stations) {
        if (station.OutOfView)
            continue;
        const int k = m_Data->networkPosition(station.NetworkID);
        if (k < 0 || !m_Data->m_CDParameters.isNetworkVisible(k))
            continue;
        const double dx = station.DisplayX - cx;
        const double dy = station.DisplayY - cy;
        if (dx * dx + dy * dy > reach * reach)
            continue;
        group.append(&station);
        sumX += station.DisplayX;
        sumY += station.DisplayY;
        cx = sumX / group.size();
        cy = sumY / group.size();
    }
    const int n = group.size();
    // A lone station, or an empty group, is left in place.
    if (n < 2)
        return;
    // For example, n = 4 gives a quarter turn per member; n = 2 gives half a turn plus
    // WxPairExtra.
    const double step = 2.0 * M_PI / n + (n == 2 ? WxPairExtra : 0.0);
    const double ring = WxRingRadius * p;
    auto points = wxPoints();
    auto grid = vtkSmartPointer<vtkUnstructuredGrid>::New();
    grid->Allocate(n);
    for (int i = 0; i < n; ++i) {
        WeatherStationRecord* station = group.at(i);
        const double dx = station->DisplayX - cx;
        const double dy = station->DisplayY - cy;
        double x, y;
        // A member away from the centre is pushed out along its own direction. For example, dx =
        // 30, dy = 40 gives distance 50 and a point at cx + 0.6 ring, cy + 0.8 ring.
        if (std::fabs(dx) > WxCoincidence || std::fabs(dy) > WxCoincidence) {
            const double distance = std::sqrt(dx * dx + dy * dy);
            x = cx + ring * dx / distance;
            y = cy + ring * dy / distance;
        } else {
            // Coincident members are spaced evenly by angle. Sine goes to x and cosine to y, so
            // angle 0 points along +y.
            const double t = i * step + WxStartAngle;
            x = cx + ring * std::sin(t);
            y = cy + ring * std::cos(t);
        }
        // Each leader line runs from the station's current position to its ring position, so it
        // must be inserted before DisplayX/DisplayY are overwritten.
        const vtkIdType ends[2] = { points->InsertNextPoint(station->DisplayX, station->DisplayY, z),
            points->InsertNextPoint(x, y, z) };
        grid->InsertNextCell(VTK_LINE, 2, ends);
        station->DisplayX = x;
        station->DisplayY = y;
    }
    grid->SetPoints(points);
    // The leader lines get a line width of 2 and no texture.
    addScalarActor(wxSurface(grid), m_MainProps, m_Data->m_Opacity, 2.0, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0, nullptr,
        false, false, false);
}

void VWeatherStation::drawOverlay()
{
    if (!g_AppData)
        return;
    double extent[4] = { 0, 0, 0, 0 };
    getExtent(extent[0], extent[1], extent[2], extent[3]);
    const double z = drawingDepth();
    QList<ZPoint3D> centres;
    for (const WeatherStationRecord& station : qAsConst(m_Data->m_Stations)) {
        // Only stations that are selected, were drawn in this build and whose displayed position
        // lies in the extent get a selection square.
        if (station.Selected && station.Displayed && station.DisplayX >= extent[0] && station.DisplayX <= extent[1]
            && station.DisplayY >= extent[2] && station.DisplayY <= extent[3])
            centres.append(ZPoint3D(station.DisplayX, station.DisplayY, z));
    }
    double white[3] = { 1, 1, 1 };
    // The square's side is the symbol plus one pixel on each side. For example, half-width 5 at p
    // = 1 gives 12.
    addIcons(m_OverlayProps, centres, 2.0 * (halfWidth(pixelSize()) + pixelSize()),
        g_AppData->m_SelectionSquareTexture, white, m_Data->m_Opacity / 100.0);
}

void VWeatherStation::refreshOverlay()
{
    if (!g_AppData)
        return;
    // The old overlay props leave the renderer and the collection before the redraw. The
    // collection is added back even when nothing is drawable, in which case it is empty.
    removeProps(m_OverlayProps, g_AppData->m_Renderer, false);
    m_OverlayProps->RemoveAllItems();
    if (isDrawable())
        drawOverlay();
    addProps(m_OverlayProps, g_AppData->m_Renderer, true);
}
