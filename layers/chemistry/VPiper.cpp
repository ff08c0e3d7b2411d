// The Piper layer's map visual: site squares and labels per kind, selection
// squares, pick cross and pick label, and the fan-out of a picked cluster.
#include "layers/chemistry/VPiper.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "app/ZPoint3D.h"
#include "canvas/XCanvas3D.h"
#include "framework/XObjectItem.h"
#include "framework/XPropertyTableWidget.h"
#include "framework/SymbolSquare.h"
#include "framework/labelQuads.h"
#include "layers/chemistry/ZPiper.h"

#include <QHash>

#include <vtkCellArray.h>
#include <vtkFloatArray.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkProp.h>
#include <vtkPropCollection.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkTexture.h>

#include <algorithm>
#include <cmath>

namespace {

// The clipping range is recomputed from the current props before rendering, so newly added labels
// or marks are not cut off by the old near and far planes.
void piperRenderNow()
{
    if (g_AppData->m_Renderer)
        g_AppData->m_Renderer->ResetCameraClippingRange();
    if (g_AppData->m_RenderWindow)
        g_AppData->m_RenderWindow->Render();
}

// The sites within a radius of a moving centre: a grid of cells one radius
// wide over the candidates, so that each search looks at the nine cells
// round the centre instead of every site.
class PiperClusterGrid
{
public:
    // Each candidate is indexed by the cell of its current position. With cells one radius wide,
    // any site within the radius of a centre lies in the 3 x 3 block round the centre's cell.
    PiperClusterGrid(const QVector<PiperSite*>& sites, double radius)
        : m_Sites(sites)
        , m_Radius(radius)
    {
        for (int i = 0; i < sites.size(); ++i)
            m_Cells[cellKey(cell(sites.at(i)->m_X), cell(sites.at(i)->m_Y))].append(i);
    }

    // The first site in key order that is not fanned and lies within the
    // radius of (cx, cy), bounds included; -1 for none.
    int firstWithin(double cx, double cy) const
    {
        int best = -1;
        // Example: radius 150 and cx 320 put the centre in cell 2, so columns 1 to 3 are searched.
        const qint64 x0 = cell(cx) - 1, y0 = cell(cy) - 1;
        const double r2 = m_Radius * m_Radius;
        for (qint64 x = x0; x <= x0 + 2; ++x) {
            for (qint64 y = y0; y <= y0 + 2; ++y) {
                const auto found = m_Cells.constFind(cellKey(x, y));
                if (found == m_Cells.constEnd())
                    continue;
                for (int i : *found) {
                    // Indices at or above the current best cannot win, so they are skipped. Fanned
                    // sites are skipped too, so each site joins a cluster at most once and the
                    // caller's loop ends.
                    if ((best >= 0 && i >= best) || m_Sites.at(i)->m_Fanned)
                        continue;
                    const double dx = m_Sites.at(i)->m_X - cx, dy = m_Sites.at(i)->m_Y - cy;
                    if (dx * dx + dy * dy <= r2)
                        best = i;
                }
            }
        }
        return best;
    }

private:
    // Uses floor, not truncation, so -0.5 radius falls in cell -1 and does not share cell 0 with
    // +0.5.
    qint64 cell(double v) const { return static_cast<qint64>(std::floor(v / m_Radius)); }
    static QPair<qint64, qint64> cellKey(qint64 x, qint64 y) { return qMakePair(x, y); }

    // A reference to the caller's vector, so the grid must not outlive the candidates list.
    const QVector<PiperSite*>& m_Sites;
    double m_Radius;
    QHash<QPair<qint64, qint64>, QVector<int>> m_Cells;
};

} // namespace

VPiper::VPiper(XObjectItem* item, ZPiper* data)
    : VObject(data)
    , m_Data(data)
{
    m_OwnerItem = item;
}

VPiper::~VPiper()
{
    m_PropByKind.clear();
}

double VPiper::depth() const
{
    // Example: layer 3 sits at depth -60; each layer is 20 units below the previous one.
    return m_Data->m_Layer * -20.0;
}

double VPiper::pixelScale() const
{
    // Without a canvas one world unit counts as one pixel; the 0.1 floor keeps sizes from
    // shrinking to nothing.
    const double u = g_AppData && g_AppData->m_Canvas ? g_AppData->m_Canvas->worldUnitsPerPixel(depth()) : 1.0;
    return std::max(0.1, u);
}

bool VPiper::Build()
{
    return Rebuild(false);
}

bool VPiper::Rebuild(bool option, bool render)
{
    // The flag is ignored; only render is passed on.
    Q_UNUSED(option);
    return Rebuild(render);
}

bool VPiper::Rebuild(bool render)
{
    // Everything is cleared first, so the early return below leaves no stale props or cell lists.
    m_MainProps->RemoveAllItems();
    m_SecondProps->RemoveAllItems();
    m_OverlayProps->RemoveAllItems();
    m_FourthProps->RemoveAllItems();
    m_PropByKind.clear();
    for (QVector<QString>& cells : m_CellSites)
        cells.clear();
    if (!g_AppData)
        return true;
    const double u = g_AppData->m_Canvas ? g_AppData->m_Canvas->worldUnitsPerPixel(depth()) : 1.0;
    // Example: 5 units per pixel times 300 visible pixels is 1500, over the limit, so nothing is
    // built and the pick is released.
    if (u * m_Data->m_VisiblePixels > 1000.0) {
        XUtility::releasePick(this, render);
        return true;
    }
    bool cursor = XUtility::setWaitCursor();
    // The extent is fixed before placing, so drawable() and drawOverlay() test the same bounds.
    getExtent(m_Extent[0], m_Extent[1], m_Extent[2], m_Extent[3]);
    // Must precede buildKind: squares are drawn at m_X/m_Y, which the fan-out moves.
    placeSites(pixelScale());
    buildKind(0);
    buildKind(1);
    drawOverlay();
    XUtility::clearHighlight(render);
    XUtility::restoreCursor(cursor);
    return true;
}

bool VPiper::drawable(const PiperSite& site, int kind) const
{
    // Tests the drawn, possibly fanned, position, not the home position.
    return site.m_Kind == kind && site.m_Displayed && site.m_X >= m_Extent[0] && site.m_X <= m_Extent[1]
        && site.m_Y >= m_Extent[2] && site.m_Y <= m_Extent[3];
}

void VPiper::placeSites(double s)
{
    for (PiperSite& site : m_Data->m_Sites) {
        site.m_X = site.m_HomeX;
        site.m_Y = site.m_HomeY;
        site.m_Fanned = false;
    }
    // Fans only while this visual holds the selection and s is below ZoomedInScale.
    if (g_AppData->m_SelectedItem != this || s >= ZoomedInScale)
        return;
    const auto picked = m_Data->m_Sites.constFind(g_AppData->m_SelectedFeatureID);
    if (picked == m_Data->m_Sites.constEnd())
        return;

    // 15 pixels in world units. Example: s = 2 gives 30.
    const double radius = 15.0 * s;
    QVector<PiperSite*> candidates;
    for (PiperSite& site : m_Data->m_Sites) {
        if (site.m_Displayed)
            candidates.append(&site);
    }
    const PiperClusterGrid grid(candidates, radius);
    QVector<PiperSite*> cluster;
    double cx = picked->m_X, cy = picked->m_Y;
    double sumX = 0.0, sumY = 0.0;
    // The cluster grows greedily. Each site that joins moves the centre to the mean of the
    // members, and the next search uses that centre, so a chain can reach sites beyond the first
    // radius.
    for (int next = grid.firstWithin(cx, cy); next >= 0; next = grid.firstWithin(cx, cy)) {
        PiperSite* site = candidates.at(next);
        site->m_Fanned = true;
        cluster.append(site);
        sumX += site->m_X;
        sumY += site->m_Y;
        cx = sumX / cluster.size();
        cy = sumY / cluster.size();
    }
    const int n = cluster.size();
    if (n < 2)
        return;

    const double fan = 2.0 * radius;
    // Sites are spread evenly over a full turn. With n = 2 the step grows to about 3.665, so the
    // pair sits at about 0.524 and 4.189 radians rather than straight opposite.
    double step = 6.2831853 / n;
    if (n == 2)
        step += 0.523598775;
    const double z = depth();
    auto points = vtkSmartPointer<vtkPoints>::New();
    auto lines = vtkSmartPointer<vtkCellArray>::New();
    for (int i = 0; i < n; ++i) {
        PiperSite* site = cluster.at(i);
        const double angle = i * step + 3.1415 / 6.0;
        const double dx = site->m_X - cx, dy = site->m_Y - cy;
        // A site more than 20 units from the centre on either axis is pushed out along its own
        // bearing, which keeps the layout recognisable; length is then nonzero. Nearer sites get
        // the even angle, with sin on x so angle 0 points along +y.
        if (std::fabs(dx) > 20.0 || std::fabs(dy) > 20.0) {
            const double length = std::sqrt(dx * dx + dy * dy);
            site->m_X = cx + fan * dx / length;
            site->m_Y = cy + fan * dy / length;
        } else {
            site->m_X = cx + fan * std::sin(angle);
            site->m_Y = cy + fan * std::cos(angle);
        }
        // Each line joins a site's home to its fanned position.
        const vtkIdType ends[2] = { points->InsertNextPoint(site->m_HomeX, site->m_HomeY, z),
            points->InsertNextPoint(site->m_X, site->m_Y, z) };
        lines->InsertNextCell(2, ends);
    }
    auto data = vtkSmartPointer<vtkPolyData>::New();
    data->SetPoints(points);
    data->SetLines(lines);
    addScalarActor(data, m_MainProps, m_Data->m_Opacity, 2.0, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0, nullptr, false, false,
        false);
}

void VPiper::buildKind(int kind)
{
    if (kind < 0 || kind > 1)
        return;
    const double s = pixelScale();
    const double h = 8.0 * s;
    const double z = depth();
    const int display = m_Data->m_LabelDisplay;
    // Labels need some content. With display 2 they always show; with display 1 they show only
    // below ZoomedInScale.
    const bool labelled = m_Data->m_LabelContent > 0 && (display == 2 || (display == 1 && s < ZoomedInScale));

    auto points = vtkSmartPointer<vtkPoints>::New();
    auto coords = vtkSmartPointer<vtkFloatArray>::New();
    coords->SetNumberOfComponents(2);
    auto cells = vtkSmartPointer<vtkCellArray>::New();
    QStringList labels;
    QList<ZPoint3D> anchors;
    for (const PiperSite& site : qAsConst(m_Data->m_Sites)) {
        if (!drawable(site, kind))
            continue;
        const double x = site.m_X, y = site.m_Y;
        SymbolSquare::add(points, coords, cells, x, y, h, z);
        // Site ids are kept in the order the squares are added. pickedFeatureId reads a cell id as
        // a position in this list, so the two match only while each site adds one cell.
        m_CellSites[kind].append(site.m_ID);
        if (labelled) {
            labels << m_Data->labelText(site);
            // A selected site's label moves 8 more pixels right, clear of its selection square.
            anchors << ZPoint3D(float(x + h + (site.m_Selected ? 8.0 * s : 0.0)), float(y), float(z));
        }
    }
    // A kind with no drawable site gets no actor and no m_PropByKind entry.
    if (m_CellSites[kind].isEmpty())
        return;
    if (labelled) {
        double cyan[3] = { 0.25, 1.0, 1.0 };
        addTextLabels(m_FourthProps, labels, anchors, s, g_AppData->m_Font, g_AppData->m_FontTexture, cyan,
            m_Data->m_Opacity / 100.0);
    }
    // Made once per kind and kept across rebuilds.
    if (!m_Textures[kind])
        m_Textures[kind].TakeReference(XUtility::imageToTexture(ZPiper::kindIcon(kind)));
    auto data = vtkSmartPointer<vtkPolyData>::New();
    data->SetPoints(points);
    data->SetPolys(cells);
    data->GetPointData()->SetTCoords(coords);
    addScalarActor(data, m_MainProps, m_Data->m_Opacity, 0.0, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0, m_Textures[kind], true,
        m_Data->m_Wireframe, false);
    // The actor just added is the collection's last item, so it is recorded for picking.
    m_PropByKind[kind] = vtkProp::SafeDownCast(m_MainProps->GetItemAsObject(m_MainProps->GetNumberOfItems() - 1));
}

void VPiper::drawOverlay()
{
    if (!g_AppData)
        return;
    const double z = depth();
    QList<ZPoint3D> centres;
    for (const PiperSite& site : qAsConst(m_Data->m_Sites)) {
        // The same bounds test as drawable(), for both kinds.
        if (site.m_Selected && site.m_Displayed && site.m_X >= m_Extent[0] && site.m_X <= m_Extent[1]
            && site.m_Y >= m_Extent[2] && site.m_Y <= m_Extent[3])
            centres << ZPoint3D(site.m_X, site.m_Y, z);
    }
    double white[3] = { 1, 1, 1 };
    addIcons(m_OverlayProps, centres, 16.0 * pixelScale(), g_AppData->m_SelectionSquareTexture, white,
        m_Data->m_Opacity / 100.0);
}

QString VPiper::pickedFeatureId(vtkProp* prop, vtkIdType cellId)
{
    int kind = 0;
    // An unknown prop leaves kind at 0, so its cell id is looked up among the wells.
    for (auto it = m_PropByKind.constBegin(); it != m_PropByKind.constEnd(); ++it) {
        if (it.value() == prop)
            kind = it.key();
    }
    if (cellId < 0 || cellId >= m_CellSites[kind].size())
        return QString();
    return m_CellSites[kind].at(static_cast<int>(cellId));
}

void VPiper::refreshActors()
{
    refreshPointLayerActors();
}

void VPiper::refreshOverlay()
{
    if (!g_AppData)
        return;
    // The old overlay props are taken out of the renderer before the collection is emptied; then
    // it is redrawn and added back with a render.
    removeProps(m_OverlayProps, g_AppData->m_Renderer, false);
    m_OverlayProps->RemoveAllItems();
    drawOverlay();
    addProps(m_OverlayProps, g_AppData->m_Renderer, true);
}

void VPiper::showFeatureProperties(const QString& id)
{
    auto* table = m_OwnerItem ? qobject_cast<XPropertyTableWidget*>(m_OwnerItem->m_PropertyTable) : nullptr;
    if (table)
        table->showFeature(id);
}

void VPiper::highlightFeature(const QString& id, bool render)
{
    if (!g_AppData || !g_AppData->m_Canvas)
        return;
    // The canvas's shared highlight collection is emptied first, removing whatever mark it held
    // before.
    vtkPropCollection* marks = g_AppData->m_Canvas->m_HighlightProps;
    XUtility::removePropsFromRenderer(marks, g_AppData->m_Renderer, false);
    marks->RemoveAllItems();
    const auto site = m_Data->m_Sites.constFind(id);
    if (site != m_Data->m_Sites.constEnd()) {
        double centre[3] = { site->m_X, site->m_Y, depth() };
        double white[3] = { 1, 1, 1 };
        // The cross goes at the drawn position, so a fanned site is marked where it appears.
        addIcon(marks, centre, 16.0 * pixelScale(), g_AppData->m_SelectionCrossTexture, white, 0.95);
    }
    // Runs even when the id is unknown, which leaves the highlight cleared.
    XUtility::addPropsToRenderer(marks, g_AppData->m_Renderer, render);
}

bool VPiper::onFeaturePicked(const QString& id)
{
    // Label display 3 turns pick labels off.
    if (m_Data->m_LabelDisplay == 3 || !g_AppData || !g_AppData->m_Canvas)
        return false;
    vtkPropCollection* labels = g_AppData->m_Canvas->m_ProbeProps;
    XUtility::removePropsFromRenderer(labels, g_AppData->m_Renderer, false);
    labels->RemoveAllItems();
    bool placed = false;
    const auto site = m_Data->m_Sites.constFind(id);
    if (site != m_Data->m_Sites.constEnd()) {
        const QString text = m_Data->labelText(*site);
        if (!text.isEmpty()) {
            const double s = pixelScale();
            // The anchor sits 8 pixels right of the site, 8 more when selected, and 10 pixels up.
            double anchor[3] = { site->m_X + 8.0 * s + (site->m_Selected ? 8.0 * s : 0.0), site->m_Y + 10.0 * s,
                depth() };
            double yellow[3] = { 1, 1, 0 };
            addTextLabel(labels, text, anchor, s, g_AppData->m_Font, g_AppData->m_FontTexture, yellow,
                m_Data->m_Opacity / 100.0);
            XUtility::addPropsToRenderer(labels, g_AppData->m_Renderer, false);
            placed = true;
        }
    }
    // Renders in every case, so a removed previous label disappears even when no new one is
    // placed.
    piperRenderNow();
    return placed;
}
