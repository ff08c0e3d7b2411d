// The station visual's build: the spread round the picked station, one textured actor and one
// label actor per legend group, the arrows of the flow network, and the overlay of selection
// squares and indicators. Picking, the pick cross and the probe label are in VSWStationPick.cpp.
#include "layers/surfacewater/VSWStation.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "app/ZPoint3D.h"
#include "canvas/XCanvas3D.h"
#include "framework/SiteMarks.h"
#include "framework/SymbolSquare.h"
#include "framework/labelQuads.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/ZSWStationData.h"

#include <vtkCellArray.h>
#include <vtkFloatArray.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>
#include <vtkSmartPointer.h>
#include <vtkTexture.h>

#include <cmath>

namespace {

// Spread of the crowd round the picked station, in screen pixels and radians.
constexpr double SWSpreadCaptureRadius = 15.0;
constexpr double SWSpreadCircleRadius = 30.0;
constexpr double SWSpreadStartAngle = 0.5235833333333334;
constexpr double SWSpreadFullTurn = 6.2831853;
constexpr double SWSpreadPairExtra = 0.523598775;
// A cluster station within this distance of the centre on both axes is placed by angle, since its
// own direction from the centre is too short to use.
constexpr double SWSpreadCoincidence = 20.0;   // map units
// Labels show "when zoomed in" below this many map units per pixel.
constexpr double SWZoomedInThreshold = 7.0;
// Nothing is drawn once the symbol would cover more map units than this.
constexpr double SWNothingDrawnLimit = 1000.0;
// The fixed height that the flow arrows are drawn at, separate from the layer's drawing height.
constexpr double SWArrowHeight = -11000.0;

// The legend group of a station under the classification; false for one other than 0 and 1.
bool swLegendGroup(const SWStationData& station, int classification, int* group)
{
    switch (classification) {
    case 0: *group = station.StationTypeID; return true;
    case 1: *group = station.StationGroupID; return true;
    default: return false;
    }
}

// Points in double precision: map coordinates run to millions of metres, where single precision
// would shift a symbol by whole metres at the closest zoom.
vtkSmartPointer<vtkPoints> swPoints()
{
    auto points = vtkSmartPointer<vtkPoints>::New();
    points->SetDataTypeToDouble();
    return points;
}

vtkSmartPointer<vtkPolyData> swLineData(vtkPoints* points, vtkCellArray* lines)
{
    auto data = vtkSmartPointer<vtkPolyData>::New();
    data->SetPoints(points);
    data->SetLines(lines);
    return data;
}

void swAddLine(vtkPoints* points, vtkCellArray* lines, double x0, double y0, double x1, double y1, double z)
{
    // Both ends are inserted as new points, and the line cell is made from their two ids.
    const vtkIdType ends[2] = { points->InsertNextPoint(x0, y0, z), points->InsertNextPoint(x1, y1, z) };
    lines->InsertNextCell(2, ends);
}

} // namespace

VSWStation::VSWStation(XSWStationItem* item, ZSWStationData* data)
    : VObject(data)
    , m_Item(item)
    , m_Data(data)
{
    m_OwnerItem = item;
}

VSWStation::~VSWStation()
{
    m_GroupProps.clear();
}

double VSWStation::drawingHeight() const
{
    // Each drawing layer sits 20 units lower, for example layer 3 at -60.
    return -20.0 * m_Data->m_DrawingLayer;
}

double VSWStation::unitsPerPixel() const
{
    const double u = g_AppData && g_AppData->m_Canvas ? g_AppData->m_Canvas->worldUnitsPerPixel(drawingHeight()) : 1.0;
    // Without a canvas the scale is 1.0. The floor keeps the scale at least 0.1, for example 0.02
    // becomes 0.1, so pixel sizes never collapse to zero.
    return std::max(u, 0.1);
}

bool VSWStation::insideExtent(double x, double y) const
{
    return x >= m_Extent[0] && x <= m_Extent[1] && y >= m_Extent[2] && y <= m_Extent[3];
}

bool VSWStation::Build()
{
    return Rebuild(false, true);
}

bool VSWStation::Rebuild(bool option, bool render)
{
    Q_UNUSED(option);
    // The per-build maps are emptied before beginRebuild, so they are also empty when nothing is
    // drawn. m_StationsById and m_GroupStations hold pointers into m_Stations.
    m_GroupProps.clear();
    m_GroupCells.clear();
    m_GroupStations.clear();
    m_StationsById.clear();
    // For example, a scale of 50 with symbol size 25 gives 1250, which is over the limit, so
    // nothing is drawn; the build still reports true.
    if (!SiteMarks::beginRebuild(this, unitsPerPixel() * m_Data->m_SymbolSize <= SWNothingDrawnLimit, render))
        return true;
    bool cursor = XUtility::setWaitCursor();
    getExtent(m_Extent[0], m_Extent[1], m_Extent[2], m_Extent[3]);
    prepareBuild();
    // A classification other than 0 or 1 has no list, so no groups are drawn, but the overlay and
    // indicators still are.
    const DBGetMappedListWithSymbol* list = m_Data->m_LegendClassification == 0 ? &g_AppData->m_DBStationTypeList
        : m_Data->m_LegendClassification == 1 ? &g_AppData->m_DBStationGroupList2 : nullptr;
    if (list) {
        // Groups are drawn in list order; stations whose group id is not in the list get no
        // symbols.
        for (const QString& id : list->m_IDs)
            DrawGroup(id.toInt());
    }
    DrawFlowNetwork();
    drawOverlay();
    drawDocumentIndicators();
    drawPhotoIndicators();
    XUtility::clearHighlight(render);
    XUtility::restoreCursor(cursor);
    return true;
}

void VSWStation::prepareBuild()
{
    const int classification = m_Data->m_LegendClassification;
    for (auto it = m_Data->m_Stations.begin(); it != m_Data->m_Stations.end(); ++it) {
        SWStationData& station = it.value();
        // Each build first puts every station back at its original position, undoing the spread of
        // the previous build.
        station.MapX = station.OriginalMapX;
        station.MapY = station.OriginalMapY;
        station.Spread = false;
        m_StationsById.insert(station.SWStationID, &station);
        int group = 0;
        if (swLegendGroup(station, classification, &group))
            m_GroupStations[group].append(&station);
    }
    // The spread happens only when this visual is the selected item and labels would count as
    // zoomed in.
    if (g_AppData->m_SelectedItem == this && unitsPerPixel() < SWZoomedInThreshold)
        spreadAroundPick();
}

void VSWStation::spreadAroundPick()
{
    auto picked = m_Data->m_Stations.find(ZSWStationData::stationKey(g_AppData->m_SelectedFeatureID));
    if (picked == m_Data->m_Stations.end())
        return;
    const double p = unitsPerPixel();
    // The capture radius is 15 pixels in map units; for example, at 2 units per pixel it is 30.
    const double capture = SWSpreadCaptureRadius * p;
    QVector<SWStationData*> candidates;
    for (auto it = m_Data->m_Stations.begin(); it != m_Data->m_Stations.end(); ++it) {
        // Only displayed stations can join the cluster, so a hidden picked station supplies the
        // starting centre but not a member.
        if (it->Displayed)
            candidates.append(&it.value());
    }
    // The first station in key order close enough to the cluster's centre joins it, the centre
    // moves to the cluster's mean, and the scan starts again, until a whole scan adds nothing.
    double cx = picked->MapX;
    double cy = picked->MapY;
    double sumX = 0.0, sumY = 0.0;
    QVector<SWStationData*> cluster;
    bool joined = true;
    while (joined) {
        joined = false;
        for (SWStationData* station : qAsConst(candidates)) {
            if (station->Spread)
                continue;
            const double dx = station->MapX - cx;
            const double dy = station->MapY - cy;
            if (dx * dx + dy * dy > capture * capture)
                continue;
            station->Spread = true;
            cluster.append(station);
            sumX += station->MapX;
            sumY += station->MapY;
            // The centre is the mean of all members so far; for example, members at (0,0) and
            // (20,0) put it at (10,0).
            cx = sumX / cluster.size();
            cy = sumY / cluster.size();
            joined = true;
            break;
        }
    }
    const int n = cluster.size();
    // A cluster of one station, or of none, is left where it is.
    if (n < 2)
        return;
    const double radius = SWSpreadCircleRadius * p;
    // The step is a full turn divided by n, with an extra added only for a pair; for example, n =
    // 4 gives about 1.5708.
    const double step = SWSpreadFullTurn / n + (n == 2 ? SWSpreadPairExtra : 0.0);
    const double z = drawingHeight();
    auto points = swPoints();
    auto lines = vtkSmartPointer<vtkCellArray>::New();
    for (int i = 0; i < n; ++i) {
        SWStationData* station = cluster.at(i);
        const double dx = station->MapX - cx;
        const double dy = station->MapY - cy;
        double x, y;
        // The coincidence test also catches dx = dy = 0, so the direction branch never divides by
        // a zero length.
        if (std::fabs(dx) <= SWSpreadCoincidence && std::fabs(dy) <= SWSpreadCoincidence) {
            const double angle = i * step + SWSpreadStartAngle;
            x = cx + std::sin(angle) * radius;
            y = cy + std::cos(angle) * radius;
        } else {
            const double length = std::sqrt(dx * dx + dy * dy);
            x = cx + dx / length * radius;
            y = cy + dy / length * radius;
        }
        // A leader line runs from the true position to the spread one; MapX and MapY are
        // overwritten, while OriginalMapX and OriginalMapY keep the true place.
        swAddLine(points, lines, station->MapX, station->MapY, x, y, z);
        station->MapX = x;
        station->MapY = y;
    }
    addScalarActor(swLineData(points, lines), m_MainProps, m_Data->m_Opacity, 2.0, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0,
        nullptr, false, false, false);
}

bool VSWStation::DrawGroup(int groupID)
{
    const auto stations = m_GroupStations.constFind(groupID);
    if (stations == m_GroupStations.constEnd())
        return false;
    const double p = unitsPerPixel();
    const double z = drawingHeight();
    const double h = 8.0 * p;
    const int display = m_Data->m_LabelDisplay;
    // Labels appear when there is content to show and the display mode is 2 (always), or mode 1
    // while zoomed in.
    const bool labelled = m_Data->m_LabelContent > 0 && (display == 2 || (display == 1 && p < SWZoomedInThreshold));

    auto points = swPoints();
    auto coords = vtkSmartPointer<vtkFloatArray>::New();
    coords->SetNumberOfComponents(2);
    auto cells = vtkSmartPointer<vtkCellArray>::New();
    QVector<QString> cellStations;
    QStringList labels;
    QList<ZPoint3D> anchors;
    for (const SWStationData* station : *stations) {
        const double x = station->MapX;
        const double y = station->MapY;
        if (!station->Displayed || !insideExtent(x, y))
            continue;
        SymbolSquare::add(points, coords, cells, x, y, h, z);
        // Each id is appended directly after its station's square, in the same order, so
        // m_GroupCells lists the group's stations square by square.
        cellStations.append(QString::number(station->SWStationID));
        if (labelled) {
            labels.append(m_Data->GetStationLabel(*station));
            // The label starts 16 pixels to the right of a selected station and 8 pixels to the
            // right of any other.
            anchors.append(ZPoint3D(x + (station->Selected ? 16.0 : 8.0) * p, y, z));
        }
    }
    if (cellStations.isEmpty())
        return false;
    // m_Opacity is a percentage, so 80 becomes 0.8; anything above 100 is capped at 1.
    const double opacity = std::min(m_Data->m_Opacity / 100.0, 1.0);
    if (labelled) {
        double cyan[3] = { 0.25, 1.0, 1.0 };
        addTextLabels(m_FourthProps, labels, anchors, p, g_AppData->m_Font, g_AppData->m_FontTexture, cyan, opacity);
    }

    const QImage symbol = m_Data->GetGroupSymbol(groupID);
    vtkTexture* texture = symbol.isNull() ? nullptr : XUtility::imageToTexture(symbol);
    auto squares = vtkSmartPointer<vtkPolyData>::New();
    squares->SetPoints(points);
    squares->SetPolys(cells);
    squares->GetPointData()->SetTCoords(coords);
    addScalarActor(squares, m_MainProps, m_Data->m_Opacity, 0.0, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0, texture, true,
        m_Data->m_Wireframe, false);
    // This function drops its own texture reference once the texture has been handed to
    // addScalarActor.
    if (texture)
        texture->Delete();
    // The actor just added is the last item of m_MainProps; it is stored under the group next to
    // that group's station ids.
    m_GroupProps.insert(groupID, vtkProp::SafeDownCast(m_MainProps->GetItemAsObject(m_MainProps->GetNumberOfItems() - 1)));
    m_GroupCells.insert(groupID, cellStations);
    return true;
}

void VSWStation::DrawFlowNetwork()
{
    const int classification = m_Data->m_LegendClassification;
    if (classification != 0 && classification != 1)
        return;
    QMap<int, int>& shown = classification == 0 ? m_Data->m_StationTypeVisible : m_Data->m_StationGroupVisible;
    // Arrows sit at a height of their own, with sizes in its pixels.
    const double q = g_AppData->m_Canvas ? g_AppData->m_Canvas->worldUnitsPerPixel(SWArrowHeight) : 1.0;
    const double head = 15.0 * q;
    // Arrows stop this far short of the downstream station, so the head does not run under its
    // symbol.
    const double clearance = m_Data->m_SymbolSize * q;
    auto points = swPoints();
    auto lines = vtkSmartPointer<vtkCellArray>::New();
    for (const auto& link : qAsConst(m_Data->m_FlowNetwork)) {
        const SWStationData* up = m_StationsById.value(link.first);
        const SWStationData* down = m_StationsById.value(link.second);
        if (!up || !down)
            continue;
        int upGroup = 0, downGroup = 0;
        swLegendGroup(*up, classification, &upGroup);
        swLegendGroup(*down, classification, &downGroup);
        // A group the map does not hold counts as hidden, and is entered so.
        if (shown[upGroup] == 0 || shown[downGroup] == 0)
            continue;
        // A link is drawn when at least one of its two ends is displayed.
        if (!up->Displayed && !down->Displayed)
            continue;
        const double dx = down->MapX - up->MapX;
        const double dy = down->MapY - up->MapY;
        const double distance = std::sqrt(dx * dx + dy * dy);
        // Links too short to clear both symbols are skipped; for example, with a clearance of 10,
        // a link of 20 or less is not drawn.
        if (distance <= 2.0 * clearance)
            continue;
        if (!insideExtent(up->MapX, up->MapY) && !insideExtent(down->MapX, down->MapY))
            continue;
        const double ex = dx / distance;
        const double ey = dy / distance;
        const double tipX = down->MapX - clearance * ex;
        const double tipY = down->MapY - clearance * ey;
        const double baseX = tipX - head * ex;
        const double baseY = tipY - head * ey;
        // The wings are perpendicular to the link, half the head length to each side. For a link
        // along +x (ex 1, ey 0), the base lies 15q behind the tip and the wing tips lie 7.5q above
        // and below it.
        const double wingX = head / 2.0 * ey;
        const double wingY = -head / 2.0 * ex;
        swAddLine(points, lines, up->MapX, up->MapY, tipX, tipY, SWArrowHeight);
        swAddLine(points, lines, tipX, tipY, baseX + wingX, baseY + wingY, SWArrowHeight);
        swAddLine(points, lines, tipX, tipY, baseX - wingX, baseY - wingY, SWArrowHeight);
    }
    if (lines->GetNumberOfCells() == 0)
        return;
    // The network is drawn at 66 percent of the layer opacity, with a line width of 3.
    addScalarActor(swLineData(points, lines), m_MainProps, 0.66 * m_Data->m_Opacity, 3.0, 1.0, 1.0, 1.0, 0.0, 0.0,
        0.0, nullptr, false, false, false);
}

// Collects the centres of the displayed, in-extent stations that pass the condition and draws one
// icon at each, 16 pixels wide.
template <typename Condition>
void VSWStation::drawOverlaySquares(vtkTexture* texture, const double color[3], Condition condition)
{
    const double z = drawingHeight();
    QList<ZPoint3D> centres;
    for (const SWStationData& station : qAsConst(m_Data->m_Stations)) {
        if (station.Displayed && insideExtent(station.MapX, station.MapY) && condition(station))
            centres.append(ZPoint3D(station.MapX, station.MapY, z));
    }
    double rgb[3] = { color[0], color[1], color[2] };
    addIcons(m_OverlayProps, centres, 16.0 * unitsPerPixel(), texture, rgb, std::min(m_Data->m_Opacity / 100.0, 1.0));
}

void VSWStation::drawOverlay()
{
    static const double white[3] = { 1, 1, 1 };
    drawOverlaySquares(g_AppData->m_SelectionSquareTexture, white,
        [](const SWStationData& station) { return station.Selected; });
}

void VSWStation::drawDocumentIndicators()
{
    if (!m_Data->m_ShowIndicators)
        return;
    static const double yellow[3] = { 1, 1, 0 };
    drawOverlaySquares(g_AppData->m_SelectionDocTexture, yellow,
        [](const SWStationData& station) { return station.NumberOfDocuments - station.NumberOfPhotos > 0; });
}

void VSWStation::drawPhotoIndicators()
{
    if (!m_Data->m_ShowIndicators)
        return;
    static const double blue[3] = { 0.25, 0.25, 1.0 };
    drawOverlaySquares(g_AppData->m_SelectionPicTexture, blue,
        [](const SWStationData& station) { return station.NumberOfPhotos > 0; });
}

// Only the overlay is redrawn, and the group actors are left as they are. The old overlay props
// leave the renderer and the collection before the redraw, and the extent is read again so the
// squares follow the current view.
void VSWStation::refreshOverlay()
{
    if (!g_AppData)
        return;
    removeProps(m_OverlayProps, g_AppData->m_Renderer, false);
    m_OverlayProps->RemoveAllItems();
    // When the layer is zoomed out past the drawing limit, the overlay is left empty.
    if (unitsPerPixel() * m_Data->m_SymbolSize > SWNothingDrawnLimit)
        return;
    getExtent(m_Extent[0], m_Extent[1], m_Extent[2], m_Extent[3]);
    drawOverlay();
    drawDocumentIndicators();
    drawPhotoIndicators();
    addProps(m_OverlayProps, g_AppData->m_Renderer, true);
}
