/*
 * Draws the wells of one collection on the map, one textured actor per class of the chosen legend
 * category, with labels, leader lines and indicator icons. Rebuild() empties everything, then
 * prepareBuild() sets the shared state that buildWellGeometry() and the mark drawers read. That
 * state is the view extent, the wells grouped by class code and the first period level of each
 * well. When this layer is selected and zoomed in, prepareBuild() fans out the wells crowded
 * around the picked one by moving their MapX/MapY, and the next prepareBuild() restores them.
 * Picking reverses the drawing: m_ClassActors turns an actor back into its class, and m_CellWells
 * turns a cell id into the well drawn as that cell.
 */
#include "layers/wells/VStation.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "app/ZPoint3D.h"
#include "canvas/XCanvas3D.h"
#include "framework/XPropertyTableWidget.h"
#include "framework/SymbolSquare.h"
#include "framework/labelQuads.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"

#include <vtkCellArray.h>
#include <vtkFloatArray.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkProp.h>
#include <vtkPropCollection.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>
#include <vtkTexture.h>

#include <algorithm>
#include <cmath>

namespace {

bool inside(const double extent[4], double x, double y)
{
    // Extent order is xmin, xmax, ymin, ymax, with the bounds inclusive.
    return x >= extent[0] && x <= extent[1] && y >= extent[2] && y <= extent[3];
}

void renderNow()
{
    // Reads g_AppData without a check; its callers have already checked it.
    if (g_AppData->m_Renderer)
        g_AppData->m_Renderer->ResetCameraClippingRange();
    if (g_AppData->m_RenderWindow)
        g_AppData->m_RenderWindow->Render();
}

} // namespace

VStation::VStation(XStationItem* item, ZStationData* data)
    : VObject(data)
    , m_Item(item)
    , m_Data(data)
{
    m_OwnerItem = item;
    // No class has an actor until buildWellGeometry() records one.
    std::fill(std::begin(m_ClassActors), std::end(m_ClassActors), nullptr);
}

VStation::~VStation() = default;

DBGetMappedListWithSymbol* VStation::lookupList(int category)
{
    if (!g_AppData)
        return nullptr;
    switch (category) {
    case 0: return &g_AppData->m_DBWellStatusList;
    case 1: return &g_AppData->m_DBMeasurementFrequencyList;
    case 2: return &g_AppData->m_DBWellSiteUseList;
    case 3: return &g_AppData->m_DBWellSiteTypeList;
    case 4: return &g_AppData->m_DBAccessModeListX;
    // Any other category has no list, so Rebuild() draws no wells at all.
    default: return nullptr;
    }
}

int VStation::classCode(const WellData& well, int category)
{
    switch (category) {
    case 0: return well.WellStatusID;
    case 1: return well.FrequencyID;
    case 2: return well.WellSiteUseID;
    case 3: return well.WellSiteTypeID;
    case 4: return well.AccessModeID;
    // Every well of an unknown category lands in class -1, which is never drawn because
    // lookupList() gives no list for it.
    default: return -1;
    }
}

double VStation::drawingHeight() const
{
    // Example: draw level 3 gives a height of -60.
    return -20.0 * m_Data->m_DrawLevel;
}

double VStation::unitsPerPixel() const
{
    const double u = g_AppData->m_Canvas ? g_AppData->m_Canvas->worldUnitsPerPixel(drawingHeight()) : 1.0;
    // Without a canvas, 1 unit per pixel; never below 0.1.
    return std::max(u, 0.1);
}

double VStation::labelScale() const
{
    static const double factors[4] = { 1.0, 1.25, 1.5, 1.75 };
    const int size = m_Data->m_LabelSize;
    // Sizes 0 to 3 scale by 1 to 1.75, and any other size by 1. Example: 2 units per pixel at size
    // 2 gives 3.0.
    const double factor = size >= 0 && size < 4 ? factors[size] : 1.0;
    const double u = g_AppData->m_Canvas ? g_AppData->m_Canvas->worldUnitsPerPixel(drawingHeight()) : 1.0;
    return std::max(u * factor, 0.1);
}

QString VStation::labelText(const WellData& well) const
{
    return m_Data->labelText(well);
}

bool VStation::Build()
{
    // Builds with render set to true.
    return Rebuild(false, true);
}

bool VStation::Rebuild(bool option, bool render)
{
    Q_UNUSED(option);
    m_MainProps->RemoveAllItems();
    m_SecondProps->RemoveAllItems();
    m_OverlayProps->RemoveAllItems();
    m_FourthProps->RemoveAllItems();
    std::fill(std::begin(m_ClassActors), std::end(m_ClassActors), nullptr);
    // Emptied so that a pick before the next build cannot reach the wells of the old one.
    for (QVector<QString>& cells : m_CellWells)
        cells.clear();
    if (!g_AppData)
        return true;

    const double u = unitsPerPixel();
    // Above 300 units per pixel nothing is drawn and any pick is released.
    if (u > 300.0) {
        XUtility::releasePick(this, render);
        return true;
    }
    prepareBuild();
    if (DBGetMappedListWithSymbol* list = lookupList(m_Data->m_LegendCategory)) {
        // Classes are drawn in the order of the list's ids; wells whose code is not in the list
        // are left out.
        for (const QString& code : qAsConst(list->m_IDs))
            buildWellGeometry(code.toInt());
    }
    // The overlay marks appear only from 100 units per pixel down; the indicator icons also need
    // m_ShowIndicators.
    if (u <= 100.0) {
        drawOverlay();
        drawPeriodMarks();
        if (m_Data->m_ShowIndicators) {
            drawDocumentMarks();
            drawPhotoMarks();
            drawLithologyMarks();
        }
    }
    XUtility::clearHighlight(render);
    return true;
}

void VStation::prepareBuild()
{
    getExtent(m_Extent[0], m_Extent[1], m_Extent[2], m_Extent[3]);
    m_ClassWells.clear();
    m_PeriodLevels.clear();
    const int category = m_Data->m_LegendCategory;
    for (auto it = m_Data->m_Wells.begin(); it != m_Data->m_Wells.end(); ++it) {
        WellData& well = it.value();
        // Wells fanned out by the last build return home first, so each build groups and draws
        // them at their true positions.
        if (well.Spread) {
            well.MapX = well.HomeX;
            well.MapY = well.HomeY;
            well.Spread = false;
        }
        m_ClassWells[classCode(well, category)].append(&well);
    }
    for (const GWLByTimePeriodRecord& record : qAsConst(g_AppData->m_DBGWLByTimePeriodData.m_Records)) {
        // Only the first record of each well is kept.
        if (!m_PeriodLevels.contains(record.WellID))
            m_PeriodLevels.insert(record.WellID, record.GWLElevation);
    }
    const double u = unitsPerPixel();
    // Fanning out needs this layer to be the selected item and the zoom below 32 units per pixel.
    if (g_AppData->m_SelectedItem == this && u < 32.0)
        spreadAroundPick(u, drawingHeight());
}

void VStation::spreadAroundPick(double u, double z)
{
    auto picked = m_Data->m_Wells.find(g_AppData->m_SelectedFeatureID);
    if (picked == m_Data->m_Wells.end())
        return;
    // 16 pixels in map units.
    const double r = 16.0 * u;
    double mx = picked->MapX;
    double my = picked->MapY;
    QVector<WellData*> candidates;
    for (auto it = m_Data->m_Wells.begin(); it != m_Data->m_Wells.end(); ++it) {
        if (it->Displayed)
            candidates.append(&it.value());
    }
    QVector<WellData*> group;
    bool added = true;
    // Each pass adds the first displayed, not yet spread well within r of the group's current
    // centroid, recomputes the centroid and starts over. The loop ends on a pass that adds none.
    // The picked well itself joins if it is displayed.
    while (added) {
        added = false;
        for (WellData* well : qAsConst(candidates)) {
            if (well->Spread)
                continue;
            const double dx = well->MapX - mx;
            const double dy = well->MapY - my;
            if (dx * dx + dy * dy > r * r)
                continue;
            well->Spread = true;
            well->HomeX = well->MapX;
            well->HomeY = well->MapY;
            group.append(well);
            double sx = 0.0, sy = 0.0;
            for (const WellData* member : qAsConst(group)) {
                sx += member->MapX;
                sy += member->MapY;
            }
            mx = sx / group.size();
            my = sy / group.size();
            added = true;
            break;
        }
    }
    const int n = group.size();
    // A lone well is no cluster: it is unmarked and stays put.
    if (n < 2) {
        for (WellData* well : qAsConst(group))
            well->Spread = false;
        return;
    }
    const double radius = 2.0 * r;
    // A full turn split evenly. For two wells 30 degrees are added, so they land at 30 and 240
    // degrees instead of opposite each other.
    double step = 6.2831853 / n;
    if (n == 2)
        step += 3.14159265 / 6.0;
    auto points = vtkSmartPointer<vtkPoints>::New();
    auto lines = vtkSmartPointer<vtkCellArray>::New();
    for (int i = 0; i < n; ++i) {
        WellData* well = group.at(i);
        const double a = i * step + 3.1415 / 6.0;
        const double dx = well->MapX - mx;
        const double dy = well->MapY - my;
        const vtkIdType from = points->InsertNextPoint(well->MapX, well->MapY, z);
        // A well more than 20 map units from the centroid on either axis is pushed out along its
        // own direction to the fan radius. Closer ones are set on the circle at angle a, measured
        // from +y.
        if (std::fabs(dx) > 20.0 || std::fabs(dy) > 20.0) {
            const double length = std::sqrt(dx * dx + dy * dy);
            well->MapX = mx + dx / length * radius;
            well->MapY = my + dy / length * radius;
        } else {
            well->MapX = mx + radius * std::sin(a);
            well->MapY = my + radius * std::cos(a);
        }
        const vtkIdType to = points->InsertNextPoint(well->MapX, well->MapY, z);
        const vtkIdType ends[2] = { from, to };
        // A leader line from each well's old position to its new one.
        lines->InsertNextCell(2, ends);
    }
    auto data = vtkSmartPointer<vtkPolyData>::New();
    data->SetPoints(points);
    data->SetLines(lines);
    addScalarActor(data, m_MainProps, m_Data->m_Opacity, 2.0, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0, nullptr, false, false,
        false);
}

bool VStation::buildWellGeometry(int classCode)
{
    const auto wells = m_ClassWells.constFind(classCode);
    if (wells == m_ClassWells.constEnd() || wells->isEmpty())
        return false;
    const double u = unitsPerPixel();
    const double z = drawingHeight();
    const double s = m_Data->m_SymbolRadius;
    // Symbol half size in map units: the radius in pixels times units per pixel.
    const double h = s * u;
    const double uL = labelScale();
    const int display = m_Data->m_LabelDisplay;
    // Labels need a label field. Display 2 always shows them, and display 1 only below 8 label
    // units per pixel.
    const bool labelled = m_Data->m_LabelField > 0 && (display == 2 || (display == 1 && uL < 8.0));

    auto points = vtkSmartPointer<vtkPoints>::New();
    auto coords = vtkSmartPointer<vtkFloatArray>::New();
    coords->SetNumberOfComponents(2);
    auto cells = vtkSmartPointer<vtkCellArray>::New();
    QStringList names, levels;
    QList<ZPoint3D> nameAnchors, levelAnchors;
    // Only codes 0 .. ClassCount - 1 record their wells for picking.
    QVector<QString>* cellWells = classCode >= 0 && classCode < ClassCount ? &m_CellWells[classCode] : nullptr;

    for (const WellData* well : *wells) {
        if (!well->Displayed || !inside(m_Extent, well->MapX, well->MapY))
            continue;
        const double x = well->MapX;
        const double y = well->MapY;
        // Picking relies on each well adding exactly one cell here, in step with the append below.
        SymbolSquare::add(points, coords, cells, x, y, h, z);
        if (cellWells)
            cellWells->append(QString::number(well->WellID));
        if (!labelled)
            continue;
        // A selected well's label moves right by one more (s + 1) label units to clear its
        // selection square.
        const double e = well->Selected ? (s + 1.0) * uL : 0.0;
        const double ax = s * uL + x + e;
        names << labelText(*well);
        nameAnchors << ZPoint3D(ax, y, z);
        const auto level = m_PeriodLevels.constFind(well->WellID);
        if (level != m_PeriodLevels.constEnd()) {
            levels << QString::number(XUtility::roundToDecimals(level.value(), 2), 'g', 6);
            // The period level sits 2(s + 1) label units above the name.
            levelAnchors << ZPoint3D(ax, y + 2.0 * (s + 1.0) * uL, z);
        }
    }
    if (labelled) {
        const double opacity = m_Data->m_Opacity / 100.0;
        double white[3] = { 1, 1, 1 };
        double yellow[3] = { 1, 1, 0 };
        addTextLabels(m_FourthProps, names, nameAnchors, uL, g_AppData->m_Font, g_AppData->m_FontTexture, white,
            opacity);
        addTextLabels(m_FourthProps, levels, levelAnchors, uL, g_AppData->m_Font, g_AppData->m_FontTexture, yellow,
            opacity);
    }

    // The class image comes from the list entry at the code's id position, and the unknown image
    // is used otherwise. A null image draws untextured.
    QImage picture = g_AppData->m_UnknownImage;
    if (DBGetMappedListWithSymbol* list = lookupList(m_Data->m_LegendCategory)) {
        const int position = list->m_IDs.indexOf(QString::number(classCode));
        if (position >= 0 && position < list->m_Images.size())
            picture = list->m_Images.at(position);
    }
    vtkTexture* texture = picture.isNull() ? nullptr : XUtility::imageToTexture(picture);

    auto data = vtkSmartPointer<vtkPolyData>::New();
    data->SetPoints(points);
    data->SetPolys(cells);
    data->GetPointData()->SetTCoords(coords);
    addScalarActor(data, m_MainProps, m_Data->m_Opacity, 0.0, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0, texture, true,
        m_Data->m_Wireframe, false);
    if (texture)
        texture->Delete();
    // Codes outside the table draw like any other class but cannot be picked
    // back to a well.
    if (classCode >= 0 && classCode < ClassCount)
        m_ClassActors[classCode] = vtkProp::SafeDownCast(m_MainProps->GetItemAsObject(m_MainProps->GetNumberOfItems() - 1));
    return true;
}

int VStation::classOfActor(vtkProp* prop) const
{
    // A null or unknown prop falls back to class 0, so its cell id is looked up among class 0's
    // wells.
    if (!prop)
        return 0;
    for (int c = 0; c < ClassCount; ++c) {
        if (m_ClassActors[c] == prop)
            return c;
    }
    return 0;
}

QString VStation::pickedFeatureId(vtkProp* prop, vtkIdType cellId)
{
    const int c = classOfActor(prop);
    // A cell id outside the class's list gives no well.
    if (cellId < 0 || cellId >= m_CellWells[c].size())
        return QString();
    return m_CellWells[c].at(static_cast<int>(cellId));
}

void VStation::refreshActors()
{
    refreshPointLayerActors();
}

template <typename Condition>
void VStation::drawMarks(vtkTexture* texture, const double color[3], Condition condition)
{
    const double u = unitsPerPixel();
    const double z = drawingHeight();
    QList<ZPoint3D> centres;
    for (const WellData& well : qAsConst(m_Data->m_Wells)) {
        if (well.Displayed && inside(m_Extent, well.MapX, well.MapY) && condition(well))
            centres << ZPoint3D(well.MapX, well.MapY, z);
    }
    double rgb[3] = { color[0], color[1], color[2] };
    // Icons are 2(s + 1) pixels across, in the map units of the current zoom; opacity is a
    // percentage.
    addIcons(m_OverlayProps, centres, 2.0 * (m_Data->m_SymbolRadius + 1.0) * u, texture, rgb, m_Data->m_Opacity / 100.0);
}

void VStation::drawOverlay()
{
    static const double white[3] = { 1, 1, 1 };
    drawMarks(g_AppData->m_SelectionSquareTexture, white, [](const WellData& well) { return well.Selected; });
}

void VStation::drawPeriodMarks()
{
    if (m_PeriodLevels.isEmpty())
        return;
    static const double yellow[3] = { 1, 1, 0 };
    drawMarks(g_AppData->m_SelectionXTexture, yellow,
        [this](const WellData& well) { return m_PeriodLevels.contains(well.WellID); });
}

void VStation::drawDocumentMarks()
{
    static const double yellow[3] = { 1, 1, 0 };
    // Counts documents other than photos.
    drawMarks(g_AppData->m_SelectionDocTexture, yellow,
        [](const WellData& well) { return well.NumberOfDocuments - well.NumberOfPhotos > 0; });
}

void VStation::drawPhotoMarks()
{
    static const double blue[3] = { 0.25, 0.25, 1 };
    drawMarks(g_AppData->m_SelectionPicTexture, blue, [](const WellData& well) { return well.NumberOfPhotos != 0; });
}

void VStation::drawLithologyMarks()
{
    static const double green[3] = { 0, 1, 0 };
    drawMarks(g_AppData->m_LithologyIndicatorTexture, green,
        [](const WellData& well) { return well.LithologyCount != 0; });
}

void VStation::refreshOverlay()
{
    if (!g_AppData)
        return;
    removeProps(m_OverlayProps, g_AppData->m_Renderer, false);
    m_OverlayProps->RemoveAllItems();
    // Only the overlay is redone, against the current extent. Unlike Rebuild(), it draws every
    // mark whatever the zoom or m_ShowIndicators.
    getExtent(m_Extent[0], m_Extent[1], m_Extent[2], m_Extent[3]);
    drawOverlay();
    drawDocumentMarks();
    drawPhotoMarks();
    drawLithologyMarks();
    drawPeriodMarks();
    addProps(m_OverlayProps, g_AppData->m_Renderer, true);
}

void VStation::showFeatureProperties(const QString& featureId)
{
    auto* table = m_Item ? qobject_cast<XPropertyTableWidget*>(m_Item->m_PropertyTable) : nullptr;
    if (table)
        table->showFeature(featureId.isEmpty() ? QString() : featureId);
}

void VStation::highlightFeature(const QString& featureId, bool render)
{
    if (!g_AppData || !g_AppData->m_Canvas)
        return;
    vtkPropCollection* marks = g_AppData->m_Canvas->m_HighlightProps;
    // The old highlight goes even when the id names no well, which leaves nothing highlighted.
    XUtility::removePropsFromRenderer(marks, g_AppData->m_Renderer, false);
    marks->RemoveAllItems();
    const auto well = m_Data->m_Wells.constFind(featureId);
    if (well == m_Data->m_Wells.constEnd())
        return;
    double centre[3] = { well->MapX, well->MapY, drawingHeight() };
    double white[3] = { 1, 1, 1 };
    addIcon(marks, centre, 2.0 * (m_Data->m_SymbolRadius + 1.0) * unitsPerPixel(), g_AppData->m_SelectionCrossTexture,
        white, 0.95);
    XUtility::addPropsToRenderer(marks, g_AppData->m_Renderer, render);
}

bool VStation::onFeaturePicked(const QString& featureId)
{
    if (!g_AppData || !g_AppData->m_Canvas)
        return false;
    vtkPropCollection* probe = g_AppData->m_Canvas->m_ProbeProps;
    XUtility::removePropsFromRenderer(probe, g_AppData->m_Renderer, false);
    probe->RemoveAllItems();
    // Label display 3 shows no probe label and renders nothing.
    if (m_Data->m_LabelDisplay == 3)
        return false;
    const auto well = m_Data->m_Wells.constFind(featureId);
    if (well == m_Data->m_Wells.constEnd()) {
        renderNow();
        return false;
    }
    const double uL = labelScale();
    const double s = m_Data->m_SymbolRadius;
    const double e = well->Selected ? (s + 1.0) * uL : 0.0;
    // Placed (s + 1) label units right of the symbol, plus the selected-well offset, and 10 label
    // units up.
    double anchor[3] = { (s + 1.0) * uL + well->MapX + e, well->MapY + 10.0 * uL, drawingHeight() };
    const QString text = labelText(*well);
    if (!text.isEmpty()) {
        double yellow[3] = { 1, 1, 0 };
        addTextLabel(probe, text, anchor, uL, g_AppData->m_Font, g_AppData->m_FontTexture, yellow,
            m_Data->m_Opacity / 100.0);
        XUtility::addPropsToRenderer(probe, g_AppData->m_Renderer, false);
    }
    renderNow();
    // True only when a label was shown.
    return !text.isEmpty();
}
