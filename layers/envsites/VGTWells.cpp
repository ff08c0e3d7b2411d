// The GeoTracker monitoring-well visual: the symbols of all displayed wells
// in one actor, the spread of the crowd around the picked well, labels,
// selection squares, the pick cross and the hover label.
#include "layers/envsites/VGTWells.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "framework/CrowdSpread.h"
#include "framework/SiteMarks.h"
#include "framework/SymbolSquare.h"
#include "framework/labelQuads.h"
#include "layers/envsites/ZGTWells.h"


#include <vtkDoubleArray.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>
#include <vtkTexture.h>
#include <vtkUnstructuredGrid.h>

#include <cmath>
#include <iterator>

namespace {

bool gtWellOutside(double x, double y, double xmin, double xmax, double ymin, double ymax)
{
    // Strict comparisons: a well exactly on the extent's edge counts as inside.
    return x > xmax || y > ymax || x < xmin || y < ymin;
}

} // namespace

VGTWells::VGTWells(XObjectItem* item, ZGTWells* data)
    : VEnvSite(item, data)
    , m_WellsData(data)
{
    // TakeReference adopts the reference the loader returns, so the smart pointer releases the
    // texture with the visual.
    m_Texture.TakeReference(XUtility::loadTexture(QStringLiteral(":/images/GeoTracker/monitoringwells.png")));
}

VGTWells::~VGTWells() = default;

double VGTWells::symbolFactor() const
{
    const GTParameters& p = m_WellsData->m_Parameters;
    // The size index is clamped into the table; e.g. a stored size of 99 uses the last entry.
    return p.sizeTable[qBound(0, p.symbolSize, GTParameters::SizeCount - 1)];
}

int VGTWells::recordCount() const
{
    return m_WellsData->m_Wells.size();
}

void VGTWells::recordPosition(int index, double& x, double& y) const
{
    const auto& wells = m_WellsData->m_Wells;
    // A call for the index right after the previous one steps the cursor one node, so calls for 0,
    // 1, 2, ... cost one step each; index 0 or any other jump walks from the first well.
    if (index == m_CursorIndex + 1 && index > 0)
        ++m_Cursor;
    else
        m_Cursor = std::next(wells.cbegin(), index);
    m_CursorIndex = index;
    x = m_Cursor->m_DisplayX;
    y = m_Cursor->m_DisplayY;
}

QString VGTWells::labelText(int index) const
{
    return labelText(*std::next(m_WellsData->m_Wells.cbegin(), index));
}

QString VGTWells::labelText(const GTWellRecord& well) const
{
    // 1 gives the simplified name, 2 m_WLCount and 3 m_WQCount as decimal text; any other value
    // gives an empty label.
    switch (m_WellsData->labelField) {
    case 1: return well.m_WellName.simplified();
    case 2: return QString::number(well.m_WLCount);
    case 3: return QString::number(well.m_WQCount);
    default: return QString();
    }
}

double VGTWells::labelGap(const GTWellRecord& well)
{
    // A selected well's label sits 9 pixels out, beyond its selection square; any other well's
    // label sits 1 pixel out.
    return well.m_Selected ? 9.0 : 1.0;
}

bool VGTWells::Build()
{
    return Rebuild(false, true);
}

bool VGTWells::Rebuild(bool option, bool render)
{
    Q_UNUSED(option);
    // The pick list is emptied first, so a build that stops early leaves no stale actor for
    // picking.
    symbolActorCount = 0;
    symbolActors[0] = nullptr;
    if (!SiteMarks::beginRebuild(this, unitsPerPixel(), HiddenUnitsPerPixel, render))
        return true;
    const bool wait = SiteMarks::beginWait();
    // The glyphs go before the overlay: rebuildGlyphs sets the displayed flags and spread
    // positions that drawOverlay reads.
    rebuildGlyphs();
    drawOverlay();
    XUtility::clearHighlight(render);
    SiteMarks::endWait(wait);
    return true;
}

void VGTWells::buildSymbols()
{
    rebuildGlyphs();
}

void VGTWells::spreadCrowd(double px)
{
    // Only the layer holding the selection spreads, and only below 7 map units per pixel; the
    // picked well is looked up by its id text in the well map.
    if (!g_AppData || g_AppData->m_SelectedItem != this || px >= SpreadScale)
        return;
    auto& wells = m_WellsData->m_Wells;
    const auto picked = wells.constFind(g_AppData->m_SelectedFeatureID);
    if (picked == wells.cend())
        return;
    QVector<CrowdSpread::Site> candidates;
    QVector<GTWellRecord*> records;
    for (GTWellRecord& well : wells) {
        if (well.m_OutOfView)
            continue;
        // The sites hold pointers to the display coordinates, so the spread moves wells in place;
        // records runs parallel, so crowd index i names records[i].
        candidates.append(CrowdSpread::Site { &well.m_DisplayX, &well.m_DisplayY });
        records.append(&well);
    }
    QVector<double> ends;
    const QVector<int> crowd = CrowdSpread::spread(candidates, picked->m_DisplayX, picked->m_DisplayY, px, ends);
    for (int i : crowd)
        records.at(i)->m_Spread = true;
    CrowdSpread::addLines(this, m_MainProps, ends, depth(), m_WellsData->m_Opacity);
}

void VGTWells::rebuildGlyphs()
{
    const GTParameters& parameters = m_WellsData->m_Parameters;
    if (unitsPerPixel() >= HiddenUnitsPerPixel || parameters.classVisible.isEmpty()
        || !parameters.classVisible.first())
        return;
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    getExtent(xmin, xmax, ymin, ymax);
    const double px = pixelScale();
    const double h = px * symbolFactor();
    auto& wells = m_WellsData->m_Wells;
    for (GTWellRecord& well : wells) {
        // Every build restarts from the map positions and clears the spread flags, so a spread
        // never stacks on the previous one.
        well.m_DisplayX = well.m_MapX;
        well.m_DisplayY = well.m_MapY;
        well.m_Spread = false;
        well.m_OutOfView = gtWellOutside(well.m_MapX, well.m_MapY, xmin, xmax, ymin, ymax);
    }
    spreadCrowd(px);

    const double z = depth();
    // Labels need a label field; mode 2 always draws them, mode 1 only below 7 map units per
    // pixel, e.g. px 5 yes, px 8 no.
    const bool labelled = m_WellsData->labelField > 0
        && (m_WellsData->labelMode == 2 || (m_WellsData->labelMode == 1 && px < ZoomedInScale));
    auto points = vtkSmartPointer<vtkPoints>::New();
    points->SetDataTypeToDouble();
    auto coords = vtkSmartPointer<vtkDoubleArray>::New();
    coords->SetNumberOfComponents(2);
    auto grid = vtkSmartPointer<vtkUnstructuredGrid>::New();
    grid->Allocate(wells.size());
    QStringList labels;
    QList<ZPoint3D> anchors;
    for (GTWellRecord& well : wells) {
        // Displayed means in view; the grid cells follow map order, which pickedFeatureId relies
        // on.
        well.m_Displayed = !well.m_OutOfView;
        if (!well.m_Displayed)
            continue;
        const double x = well.m_DisplayX, y = well.m_DisplayY;
        SymbolSquare::add(points, coords, grid, x, y, h, z);
        if (labelled) {
            labels << labelText(well);
            // The label starts h plus the gap right of the centre; e.g. px 2, factor 8, selected
            // well: 16 + 9 x 2 = 34 map units.
            anchors << ZPoint3D(float(x + h + labelGap(well) * px), float(y), float(z));
        }
    }
    if (grid->GetNumberOfCells() == 0)
        return;
    if (!labels.isEmpty() && g_AppData) {
        double colour[3] = { 1.0, 220.0 / 255.0, 220.0 / 255.0 };
        addTextLabels(m_FourthProps, labels, anchors, px, g_AppData->m_Font, g_AppData->m_FontTexture, colour,
            m_WellsData->m_Opacity / 100.0);
    }
    grid->SetPoints(points);
    grid->GetPointData()->SetTCoords(coords);
    addScalarActor(symbolSurface(grid), m_MainProps, m_WellsData->m_Opacity, 0.0, 1, 1, 1, 1, 1, 1, m_Texture, true,
        false, false);
    symbolActorCount = 1;
    // The symbol actor is the last item of the main collection after adding, which comes after any
    // spread lines.
    symbolActors[0] = vtkProp::SafeDownCast(m_MainProps->GetItemAsObject(m_MainProps->GetNumberOfItems() - 1));
}

void VGTWells::drawOverlay()
{
    if (!g_AppData)
        return;
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    getExtent(xmin, xmax, ymin, ymax);
    const float z = float(depth());
    QList<ZPoint3D> centres;
    for (const GTWellRecord& well : qAsConst(m_WellsData->m_Wells)) {
        // Only selected, displayed wells whose display position, possibly spread, still lies
        // inside the extent get a square.
        if (well.m_Selected && well.m_Displayed
            && !gtWellOutside(well.m_DisplayX, well.m_DisplayY, xmin, xmax, ymin, ymax))
            centres << ZPoint3D(float(well.m_DisplayX), float(well.m_DisplayY), z);
    }
    double white[3] = { 1, 1, 1 };
    addIcons(m_OverlayProps, centres, highlightHalfSize(pixelScale()), g_AppData->m_SelectionSquareTexture, white,
        m_WellsData->m_Opacity / 100.0);
}

void VGTWells::refreshOverlay()
{
    SiteMarks::refreshOverlay(this);
}

QString VGTWells::pickedFeatureId(vtkProp* prop, vtkIdType cellId)
{
    Q_UNUSED(prop);
    vtkIdType n = 0;
    for (const GTWellRecord& well : qAsConst(m_WellsData->m_Wells)) {
        if (!well.m_Displayed)
            continue;
        // Cells were added in this same map order, so the cellId-th displayed well is the hit; its
        // well id is returned, the map key.
        if (n == cellId)
            return QString::number(well.m_WellID);
        ++n;
    }
    return QString();
}

void VGTWells::highlightFeature(const QString& featureId, bool render)
{
    const auto found = m_WellsData->m_Wells.constFind(featureId);
    if (found == m_WellsData->m_Wells.cend())
        return;
    // The cross goes at the display position, so a spread well is marked where it is drawn; an
    // unknown id marks nothing.
    double centre[3] = { found->m_DisplayX, found->m_DisplayY, depth() };
    SiteMarks::highlight(centre, highlightHalfSize(pixelScale()), render);
}

bool VGTWells::onFeaturePicked(const QString& featureId)
{
    // The old hover label is removed first, so it goes even when label mode 3 shows no new one.
    SiteMarks::clearHoverLabel();
    if (m_WellsData->labelMode == 3)
        return false;
    const auto found = m_WellsData->m_Wells.constFind(featureId);
    const double px = pixelScale();
    double anchor[3] = { 0.0, 0.0, depth() };
    QString text;
    if (found != m_WellsData->m_Wells.cend()) {
        // The label starts right of the selection square's half size plus the gap and 10 pixels
        // up; an unknown id leaves empty text at the origin.
        anchor[0] = found->m_DisplayX + highlightHalfSize(px) + labelGap(*found) * px;
        anchor[1] = found->m_DisplayY + 10.0 * px;
        text = labelText(*found);
    }
    return SiteMarks::showHoverLabel(text, anchor, px, m_WellsData->m_Opacity / 100.0);
}
