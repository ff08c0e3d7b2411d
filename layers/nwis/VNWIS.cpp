// The NWIS sites visual: the icons of all sites in view in one actor, the
// fan of the crowd around the picked site, labels, selection squares, the
// pick cross and the hover label.
#include "layers/nwis/VNWIS.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "framework/CrowdSpread.h"
#include "framework/SiteMarks.h"
#include "framework/XObjectItem.h"
#include "framework/labelQuads.h"
#include "layers/nwis/ZNWISData.h"


#include <vtkCellArray.h>
#include <vtkDoubleArray.h>
#include <vtkFloatArray.h>
#include <vtkGeometryFilter.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>
#include <vtkTexture.h>
#include <vtkUnstructuredGrid.h>

#include <algorithm>
#include <iterator>

namespace {

bool nwisSiteInside(double x, double y, const double extent[4])
{
    return extent[0] <= x && x <= extent[1] && extent[2] <= y && y <= extent[3];
}

// The label's offset from the site's centre, in pixels.
double nwisLabelGap(const NWISSite& site)
{
    return site.m_Selected ? 7.0 : 1.0;
}

} // namespace

VNWIS::VNWIS(XObjectItem* item, ZNWISData* data)
    : VObject(data)
    , m_Data(data)
{
    m_OwnerItem = item;
    m_WellTexture.TakeReference(XUtility::loadTexture(QStringLiteral(":/images/NWIS/usgs_well.png")));
    m_FlowTexture.TakeReference(XUtility::loadTexture(QStringLiteral(":/images/NWIS/usgs_flow.png")));
}

VNWIS::~VNWIS() = default;

double VNWIS::depth() const
{
    return -20.0 * m_Data->m_Layer;
}

double VNWIS::unitsPerPixel() const
{
    return g_AppData && g_AppData->m_Canvas ? g_AppData->m_Canvas->worldUnitsPerPixel(depth()) : 1.0;
}

double VNWIS::pixelScale() const
{
    return std::max(0.1, unitsPerPixel());
}

QString VNWIS::labelText(const NWISSite& site) const
{
    switch (m_Data->m_LabelField) {
    case 1: return site.m_SiteName.simplified();
    case 2: return site.m_SiteID.simplified();
    case 3: return QString::number(site.m_SpareInt);
    default: return QString();
    }
}

bool VNWIS::Build()
{
    return Rebuild(false, false);
}

bool VNWIS::Rebuild(bool option, bool render)
{
    Q_UNUSED(option);
    m_ActorCount = 0;
    std::fill(std::begin(m_Actors), std::end(m_Actors), nullptr);
    if (!SiteMarks::beginRebuild(this, unitsPerPixel(), HiddenUnitsPerPixel, render))
        return true;
    const bool wait = SiteMarks::beginWait();
    rebuildGlyphs();
    XUtility::clearHighlight(render);
    drawOverlay();
    SiteMarks::endWait(wait);
    return true;
}

int VNWIS::markInView(const double extent[4])
{
    int count = 0;
    for (NWISSite& site : m_Data->m_Sites) {
        site.m_InView = nwisSiteInside(site.m_DisplayX, site.m_DisplayY, extent);
        count += site.m_InView ? 1 : 0;
    }
    return count;
}

void VNWIS::spreadCrowd(double px)
{
    if (!g_AppData || g_AppData->m_SelectedItem != this || px >= ZoomedInScale)
        return;
    auto& sites = m_Data->m_Sites;
    const auto picked = sites.constFind(g_AppData->m_SelectedFeatureID);
    if (picked == sites.cend())
        return;
    QVector<CrowdSpread::Site> candidates;
    QVector<NWISSite*> members;
    for (NWISSite& site : sites) {
        if (!site.m_InView)
            continue;
        candidates.append(CrowdSpread::Site { &site.m_DisplayX, &site.m_DisplayY });
        members.append(&site);
    }
    QVector<double> ends;
    const QVector<int> crowd = CrowdSpread::spread(candidates, picked->m_DisplayX, picked->m_DisplayY, px, ends);
    for (int i : crowd)
        members.at(i)->m_Spread = 1.0;
    CrowdSpread::addLines(this, m_MainProps, ends, depth(), 100.0);
}

void VNWIS::rebuildGlyphs()
{
    if (unitsPerPixel() >= HiddenUnitsPerPixel || m_Data->m_ClassVisible.isEmpty() || !m_Data->m_ClassVisible.first())
        return;
    double extent[4] = { 0, 0, 0, 0 };
    getExtent(extent[0], extent[1], extent[2], extent[3]);
    const double px = pixelScale();
    auto& sites = m_Data->m_Sites;
    for (NWISSite& site : sites) {
        site.m_DisplayX = site.m_MapX;
        site.m_DisplayY = site.m_MapY;
        site.m_Spread = 0.0;
        site.m_InView = nwisSiteInside(site.m_DisplayX, site.m_DisplayY, extent);
    }
    spreadCrowd(px);

    const float z = float(depth());
    const double h = 8.0 * px;
    const bool labelled = m_Data->m_LabelField > 0
        && (m_Data->m_LabelDisplay == 2 || (m_Data->m_LabelDisplay == 1 && px < ZoomedInScale));
    int drawn = 0;
    for (const NWISSite& site : qAsConst(sites))
        drawn += site.m_InView ? 1 : 0;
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
    static const double corners[4][2] = { { 0, 1 }, { 1, 1 }, { 1, 0 }, { 0, 0 } };
    QStringList labels;
    QList<ZPoint3D> anchors;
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
            anchors << ZPoint3D(float(x + nwisLabelGap(site) * px), float(y), z);
        }
    }
    if (!labels.isEmpty() && g_AppData) {
        double white[3] = { 1, 1, 1 };
        addTextLabels(m_FourthProps, labels, anchors, px, g_AppData->m_Font, g_AppData->m_FontTexture, white,
            m_Data->m_Opacity / 100.0);
    }
    grid->SetPoints(points);
    grid->GetPointData()->SetTCoords(coords);
    grid->GetPointData()->SetScalars(scalars);
    auto filter = vtkSmartPointer<vtkGeometryFilter>::New();
    filter->SetInputData(grid);
    filter->Update();
    auto surface = vtkSmartPointer<vtkPolyData>::New();
    surface->ShallowCopy(filter->GetOutput());
    vtkTexture* texture = m_Data->m_SiteKind != 0 ? m_FlowTexture.Get() : m_WellTexture.Get();
    addScalarActor(surface, m_MainProps, m_Data->m_Opacity, 0.0, 1, 1, 1, 1, 1, 1, texture, true, false, false);
    if (m_ActorCount < MaxActors)
        m_Actors[m_ActorCount++] = vtkProp::SafeDownCast(m_MainProps->GetItemAsObject(m_MainProps->GetNumberOfItems() - 1));
}

void VNWIS::drawOverlay()
{
    if (!g_AppData)
        return;
    double extent[4] = { 0, 0, 0, 0 };
    getExtent(extent[0], extent[1], extent[2], extent[3]);
    const double z = depth();
    QList<ZPoint3D> centres;
    for (const NWISSite& site : qAsConst(m_Data->m_Sites)) {
        if (site.m_Selected && site.m_Displayed && nwisSiteInside(site.m_DisplayX, site.m_DisplayY, extent))
            centres << ZPoint3D(float(site.m_DisplayX), float(site.m_DisplayY), float(z));
    }
    double white[3] = { 1, 1, 1 };
    addIcons(m_OverlayProps, centres, 16.0 * pixelScale(), g_AppData->m_SelectionSquareTexture, white,
        m_Data->m_Opacity / 100.0);
}

void VNWIS::refreshOverlay()
{
    SiteMarks::refreshOverlay(this);
}

void VNWIS::refreshActors()
{
    refreshPointLayerActors();
}

QString VNWIS::pickedFeatureId(vtkProp* prop, vtkIdType cellId)
{
    double extent[4] = { 0, 0, 0, 0 };
    getExtent(extent[0], extent[1], extent[2], extent[3]);
    if (markInView(extent) == 0 || m_ActorCount == 0 || prop != m_Actors[0])
        return QString();
    vtkIdType n = 0;
    for (const NWISSite& site : qAsConst(m_Data->m_Sites)) {
        if (!site.m_InView)
            continue;
        if (n == cellId)
            return site.m_SiteID;
        ++n;
    }
    return QString();
}

void VNWIS::highlightFeature(const QString& featureId, bool render)
{
    const auto found = m_Data->m_Sites.constFind(featureId);
    if (found == m_Data->m_Sites.cend())
        return;
    double centre[3] = { found->m_DisplayX, found->m_DisplayY, double(float(depth())) };
    SiteMarks::highlight(centre, 16.0 * pixelScale(), render);
}

bool VNWIS::onFeaturePicked(const QString& featureId)
{
    SiteMarks::clearHoverLabel();
    if (m_Data->m_LabelDisplay == 3)
        return false;
    const auto found = m_Data->m_Sites.constFind(featureId);
    const double px = pixelScale();
    double anchor[3] = { 0.0, 0.0, double(float(depth())) };
    QString text;
    if (found != m_Data->m_Sites.cend()) {
        anchor[0] = found->m_DisplayX + 8.0 * px + nwisLabelGap(*found) * px;
        anchor[1] = found->m_DisplayY + 10.0 * px;
        text = labelText(*found);
    }
    return SiteMarks::showHoverLabel(text, anchor, px, m_Data->m_Opacity / 100.0);
}
