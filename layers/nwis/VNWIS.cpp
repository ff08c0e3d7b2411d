// The NWIS sites visual: the icons of all sites in view in one actor, the
// fan of the crowd around the picked site, labels, selection squares, the
// pick cross and the hover label.
#include "layers/nwis/VNWIS.h"

#include "app/XUtility.h"
#include "framework/GridSurface.h"
#include "framework/labelQuads.h"
#include "layers/nwis/ZNWISData.h"

#include <vtkCellArray.h>
#include <vtkDoubleArray.h>
#include <vtkFloatArray.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>
#include <vtkTexture.h>
#include <vtkUnstructuredGrid.h>

#include <algorithm>
#include <iterator>

namespace {

// Bounds are inclusive, and the extent holds min x, max x, min y, max y in that order.
bool nwisSiteInside(double x, double y, const double extent[4])
{
    return extent[0] <= x && x <= extent[1] && extent[2] <= y && y <= extent[3];
}

} // namespace

VNWIS::VNWIS(XObjectItem* item, ZNWISData* data)
    : PublicSiteVisual(item, data)
    , m_Data(data)
{
    // TakeReference adopts the reference the loader returns, so the smart pointers own both
    // textures for the visual's lifetime.
    m_WellTexture.TakeReference(XUtility::loadTexture(QStringLiteral(":/images/NWIS/usgs_well.png")));
    m_FlowTexture.TakeReference(XUtility::loadTexture(QStringLiteral(":/images/NWIS/usgs_flow.png")));
}

VNWIS::~VNWIS() = default;

double VNWIS::depth() const
{
    // Each layer step moves the icons 20 units down, e.g. layer 3 draws at z = -60.
    return -20.0 * m_Data->m_Layer;
}

QString VNWIS::labelText(const NWISSite& site) const
{
    // Choice 0 or any unknown choice gives an empty label, and 3 shows the site's spare integer as
    // a number.
    switch (m_Data->m_LabelField) {
    case 1: return site.m_SiteName.simplified();
    case 2: return site.m_SiteID.simplified();
    case 3: return QString::number(site.m_SpareInt);
    default: return QString();
    }
}

void VNWIS::resetBuild()
{
    // Only the remembered actor pointers of the last build are forgotten; nothing is freed here.
    m_ActorCount = 0;
    std::fill(std::begin(m_Actors), std::end(m_Actors), nullptr);
}

int VNWIS::markInView(const double extent[4])
{
    int count = 0;
    for (NWISSite& site : m_Data->m_Sites) {
        // Every site's flag is rewritten, so a site that has left the extent loses it.
        site.m_InView = nwisSiteInside(site.m_DisplayX, site.m_DisplayY, extent);
        count += site.m_InView ? 1 : 0;
    }
    return count;
}

void VNWIS::spreadCrowd(double px)
{
    // Each site that is fanned out gets m_Spread 1, and the others keep the 0 set at the start of
    // rebuildGlyphs.
    for (NWISSite* site : fanPickedCrowd(m_Data->m_Sites, &NWISSite::m_InView, &NWISSite::m_DisplayX,
             &NWISSite::m_DisplayY, px, ZoomedInScale))
        site->m_Spread = 1.0;
}

void VNWIS::rebuildGlyphs()
{
    // Nothing is built when zoomed out to HiddenUnitsPerPixel or beyond, when there is no class
    // flag, or when the first class is hidden.
    if (unitsPerPixel() >= HiddenUnitsPerPixel || m_Data->m_ClassVisible.isEmpty() || !m_Data->m_ClassVisible.first())
        return;
    double extent[4] = { 0, 0, 0, 0 };
    getExtent(extent[0], extent[1], extent[2], extent[3]);
    const double px = pixelScale();
    auto& sites = m_Data->m_Sites;
    // Display positions restart from the map positions on every build, so a fan from an earlier
    // pick does not linger.
    for (NWISSite& site : sites) {
        site.m_DisplayX = site.m_MapX;
        site.m_DisplayY = site.m_MapY;
        site.m_Spread = 0.0;
        site.m_InView = nwisSiteInside(site.m_DisplayX, site.m_DisplayY, extent);
    }
    spreadCrowd(px);

    const float z = float(depth());
    // h is half the icon's side, 8 pixels in map units, e.g. at 2 map units per pixel the square
    // spans 32 units.
    const double h = 8.0 * px;
    // Labels need a label field and either display mode 2, or mode 1 while px is below
    // ZoomedInScale.
    const bool labelled = m_Data->m_LabelField > 0
        && (m_Data->m_LabelDisplay == 2 || (m_Data->m_LabelDisplay == 1 && px < ZoomedInScale));
    int drawn = 0;
    for (const NWISSite& site : qAsConst(sites))
        drawn += site.m_InView ? 1 : 0;
    // With no site in view, this build adds no actor.
    if (drawn == 0)
        return;
    // The arrays take their size once: growing them site by site costs more than the sites.
    auto points = vtkSmartPointer<vtkPoints>::New();
    points->SetDataTypeToDouble();
    points->SetNumberOfPoints(4 * drawn);
    auto coords = vtkSmartPointer<vtkDoubleArray>::New();
    coords->SetNumberOfComponents(2);
    coords->SetNumberOfTuples(4 * drawn);
    auto scalars = vtkSmartPointer<vtkFloatArray>::New();
    scalars->SetNumberOfComponents(1);
    scalars->SetNumberOfValues(4 * drawn);
    scalars->FillValue(0.8f);
    auto grid = vtkSmartPointer<vtkUnstructuredGrid>::New();
    grid->Allocate(drawn);
    // The texture corners follow the order in which the points are set (top-left, top-right,
    // bottom-right, bottom-left), so the image stands upright.
    static const double corners[4][2] = { { 0, 1 }, { 1, 1 }, { 1, 0 }, { 0, 0 } };
    QStringList labels;
    QList<ZPoint3D> anchors;
    // first is the id of the current site's first point, so cell i is the i-th site in view, which
    // pickedFeatureId relies on.
    vtkIdType first = 0;
    for (const NWISSite& site : qAsConst(sites)) {
        if (!site.m_InView)
            continue;
        const double x = site.m_DisplayX, y = site.m_DisplayY;
        points->SetPoint(first, x - h, y + h, z);
        points->SetPoint(first + 1, x + h, y + h, z);
        points->SetPoint(first + 2, x + h, y - h, z);
        points->SetPoint(first + 3, x - h, y - h, z);
        for (int c = 0; c < 4; ++c)
            coords->SetTypedTuple(first + c, corners[c]);
        const vtkIdType ids[4] = { first, first + 1, first + 2, first + 3 };
        grid->InsertNextCell(VTK_POLYGON, 4, ids);
        first += 4;
        if (labelled) {
            labels << labelText(site);
            // A label sits right of the icon by a pixel gap that depends on whether the site is
            // selected, at the icon's centre height.
            anchors << ZPoint3D(float(x + labelGap(site.m_Selected) * px), float(y), z);
        }
    }
    addSiteLabels(labels, anchors, px);
    grid->SetPoints(points);
    grid->GetPointData()->SetTCoords(coords);
    grid->GetPointData()->SetScalars(scalars);
    // Any non-zero site kind uses the stream-flow texture.
    vtkTexture* texture = m_Data->m_SiteKind != 0 ? m_FlowTexture.Get() : m_WellTexture.Get();
    addScalarActor(GridSurface::of(grid), m_MainProps, m_Data->m_Opacity, 0.0, 1, 1, 1, 1, 1, 1, texture, true, false,
        false);
    // Only the first MaxActors actors are remembered; the last item in m_MainProps is taken to be
    // the actor just added.
    if (m_ActorCount < MaxActors)
        m_Actors[m_ActorCount++] = vtkProp::SafeDownCast(m_MainProps->GetItemAsObject(m_MainProps->GetNumberOfItems() - 1));
}

QList<ZPoint3D> VNWIS::selectionCentres()
{
    double extent[4] = { 0, 0, 0, 0 };
    getExtent(extent[0], extent[1], extent[2], extent[3]);
    const double z = depth();
    QList<ZPoint3D> centres;
    for (const NWISSite& site : qAsConst(m_Data->m_Sites)) {
        // Display positions are used, so the square of a fanned-out site follows its moved icon.
        if (site.m_Selected && site.m_Displayed && nwisSiteInside(site.m_DisplayX, site.m_DisplayY, extent))
            centres << ZPoint3D(float(site.m_DisplayX), float(site.m_DisplayY), float(z));
    }
    return centres;
}

int VNWIS::labelDisplay() const
{
    return m_Data->m_LabelDisplay;
}

bool VNWIS::siteMark(const QString& featureId, SiteMark& mark) const
{
    return markOf(m_Data->m_Sites, featureId, &NWISSite::m_DisplayX, &NWISSite::m_DisplayY,
        [this](const NWISSite& site) { return labelText(site); }, mark);
}

QString VNWIS::pickedFeatureId(vtkProp* prop, vtkIdType cellId)
{
    double extent[4] = { 0, 0, 0, 0 };
    getExtent(extent[0], extent[1], extent[2], extent[3]);
    // The in-view flags are recomputed from the present extent before the cell id is mapped, and
    // only a pick on the first remembered actor counts.
    if (markInView(extent) == 0 || m_ActorCount == 0 || prop != m_Actors[0])
        return QString();
    return idOfCell(m_Data->m_Sites, &NWISSite::m_InView, cellId);
}

