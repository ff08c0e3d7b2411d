// The Stiff pattern map's visual: the pattern grid of the first acceptable
// sample of each station inside the view, centre axes, fixed labels, the
// picked pattern's outline and the hover label.
#include "layers/chemistry/VStiff.h"

#include "app/BitmapFont.h"
#include "app/GAppData.h"
#include "app/XUtility.h"
#include "app/ZPoint3D.h"
#include "canvas/XCanvas3D.h"
#include "framework/labelQuads.h"
#include "layers/chemistry/ZStiff.h"

#include <QApplication>
#include <QCursor>

#include <vtkActor.h>
#include <vtkCellArray.h>
#include <vtkGeometryFilter.h>
#include <vtkIdList.h>
#include <vtkObject.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkPropCollection.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>
#include <vtkTriangleFilter.h>
#include <vtkUnstructuredGrid.h>

#include <algorithm>

namespace {

// Recomputes the camera's near and far clipping planes from the props now present before
// rendering, so props just added or removed at other depths are drawn. Each step is skipped when
// the renderer or the window is absent.
void stiffRender()
{
    if (g_AppData->m_Renderer)
        g_AppData->m_Renderer->ResetCameraClippingRange();
    if (g_AppData->m_RenderWindow)
        g_AppData->m_RenderWindow->Render();
}

// The surface of a set of line cells over the points, as the actors take it.
vtkSmartPointer<vtkPolyData> stiffLineSurface(vtkPoints* points, vtkCellArray* lines)
{
    // Wraps the points and line cells in one poly data and runs it through a geometry filter. The
    // filter's output is what is returned, not the poly data built here.
    auto data = vtkSmartPointer<vtkPolyData>::New();
    data->SetPoints(points);
    data->SetLines(lines);
    auto surface = vtkSmartPointer<vtkGeometryFilter>::New();
    surface->SetInputData(data);
    surface->Update();
    return surface->GetOutput();
}

// Uses 1.0 map unit per pixel when there is no app data or canvas, so sizes can still be computed
// before the canvas exists.
double stiffUnitsPerPixel(double z)
{
    return g_AppData && g_AppData->m_Canvas ? g_AppData->m_Canvas->worldUnitsPerPixel(z) : 1.0;
}

} // namespace

VStiff::VStiff(XObjectItem* item, ZStiff* data)
    : VObject(data)
    , m_StiffData(data)
{
    m_OwnerItem = item;
}

// The mapper returned by addScalarActor is kept as an owned raw pointer, so its reference is
// released here with Delete().
VStiff::~VStiff()
{
    if (m_PatternMapper)
        m_PatternMapper->Delete();
}

// The 0.1 floor keeps patterns, labels and ticks from collapsing at very small scales. For
// example, a canvas scale of 0.02 units per pixel gives 0.1.
double VStiff::pixelAt(double z)
{
    return std::max(0.1, stiffUnitsPerPixel(z));
}

bool VStiff::Build()
{
    // A first build is a rebuild that does not render.
    return Rebuild(false, true);
}

bool VStiff::Rebuild(bool render, bool unused)
{
    Q_UNUSED(unused);
    // All four collections are emptied first, so a rebuild past the zoom limit leaves nothing of
    // this layer on the map.
    m_MainProps->RemoveAllItems();
    m_SecondProps->RemoveAllItems();
    m_OverlayProps->RemoveAllItems();
    m_FourthProps->RemoveAllItems();
    if (!g_AppData)
        return true;
    // The scale is taken at the pattern depth that buildPatterns uses. For example, layer 3 gives
    // z = -60. At 150 map units per pixel or more, nothing is built and the pick is released.
    if (stiffUnitsPerPixel(m_StiffData->m_Layer * -20.0) < 150.0) {
        // The wait cursor is pushed only when it is not already the override, and it is restored
        // only in that case. This keeps a wait cursor set by a caller balanced.
        const QCursor* current = QApplication::overrideCursor();
        const bool setCursor = !current || current->shape() != Qt::WaitCursor;
        if (setCursor)
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        // buildPatterns must run before buildCenterAxes, because the axes are drawn only for
        // samples whose m_Drawn flag buildPatterns has just set.
        buildPatterns();
        buildCenterAxes();
        // Held just below full opacity, the patterns and axes are drawn in
        // the translucent pass with the photo tiles and the other layers'
        // symbols; opaque, they would lie under the photos and their depth
        // would hide the symbols beneath them.
        setPropsOpacity(nullptr, m_MainProps, m_StiffData->m_Opacity / 100.0, false);
        XUtility::clearHighlight(render);
        if (setCursor)
            QApplication::restoreOverrideCursor();
    } else {
        XUtility::releasePick(this, render);
    }
    return true;
}

// Cations are set off to the left of the station point and anions to the right. Each ion is
// divided by a fixed constant (sulfate, magnesium and calcium are also doubled) and then scaled by
// w. The top row pairs chloride with sodium plus potassium, the middle row bicarbonate with
// calcium, and the bottom row sulfate with magnesium.
void VStiff::corners(int sampleIndex, double pixel, double z, double out[6][3]) const
{
    const ZStiff& d = *m_StiffData;
    const SampleResultForStiffDiagram& s = d.m_Samples.at(sampleIndex);
    // The table indices are clamped, so an out-of-range setting still picks an end entry. Example:
    // pixel 2 and a size entry of 20 give h = 40 and half = 20; a width entry of 0.5 then gives w
    // = 20.
    const double h = pixel * d.m_SizeTable[std::clamp(d.m_SizeIndex, 0, 6)];
    const double w = h * d.m_WidthTable[std::clamp(d.m_WidthIndex, 0, 5)];
    const double half = h / 2.0;
    const double x = s.m_X, y = s.m_Y;
    // Worked case: chloride 70.9 with w = 20 puts the first corner 40 units right of the station,
    // 20 units above it.
    const double at[6][2] = { { x + s.m_Chloride / 35.45 * w, y + half }, { x + s.m_Bicarbonate / 61.01 * w, y },
        { x + 2.0 * s.m_Sulfate / 96.0 * w, y - half }, { x - 2.0 * s.m_Magnesium / 24.31 * w, y - half },
        { x - 2.0 * s.m_Calcium / 40.08 * w, y },
        { x - (s.m_Sodium / 22.99 + s.m_Potassium / 39.1) * w, y + half } };
    for (int i = 0; i < 6; ++i) {
        out[i][0] = at[i][0];
        out[i][1] = at[i][1];
        out[i][2] = z;
    }
}

void VStiff::buildPatterns()
{
    ZStiff& d = *m_StiffData;
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    g_AppData->GetViewExtent(&xmin, &ymin, &xmax, &ymax, true);
    // Patterns lie at depth layer × -20; the axes, highlight and hover label use depths derived
    // from the same layer value.
    const double z = d.m_Layer * -20.0;
    const double pixel = pixelAt(z);
    // Half the pattern height, used only to place the fixed labels below each pattern.
    const double half = pixel * d.m_SizeTable[std::clamp(d.m_SizeIndex, 0, 6)] / 2.0;

    vtkObject::GlobalWarningDisplayOff();
    auto points = vtkSmartPointer<vtkPoints>::New();
    // Double-precision points keep large map coordinates from losing precision.
    points->SetDataTypeToDouble();
    auto grid = vtkSmartPointer<vtkUnstructuredGrid>::New();
    grid->SetPoints(points);
    QStringList labels;
    QList<ZPoint3D> anchors;
    // Labels need at least one label part to be chosen. Display mode 2 always labels; mode 1
    // labels only when zoomed in to under 8 units per pixel.
    const bool labelled = (d.m_MainLabel > 0 || d.m_SecondaryLabel > 0)
        && (d.m_LabelDisplay == 2 || (d.m_LabelDisplay == 1 && pixel < 8.0));
    // Samples of a station are taken as consecutive runs. A rejected sample does not claim its
    // station, so a later sample of that station can still be drawn. A sample outside the view
    // does claim it, so no later sample of that station is drawn.
    int lastStation = -1;
    int drawn = 0;
    int nextId = 0;
    for (int i = 0; i < d.m_Samples.size(); ++i) {
        SampleResultForStiffDiagram& s = d.m_Samples[i];
        // Every sample's flag is reset on each pass, so the axes, picking and highlighting see
        // only what this pass drew.
        s.m_Drawn = false;
        if (s.m_StationID == lastStation)
            continue;
        if ((d.m_CheckIonBalance && !s.m_IonBalanceOK) || (d.m_CheckTDSBalance && !s.m_TDSBalanceOK))
            continue;
        lastStation = s.m_StationID;
        if (s.m_X > xmax || s.m_Y > ymax || s.m_X < xmin || s.m_Y < ymin)
            continue;
        s.m_Drawn = true;
        double at[6][3];
        corners(i, pixel, z, at);
        for (const auto& corner : at)
            points->InsertNextPoint(corner);
        // nextId is the index of the first of the six points just inserted. It advances by 6 for
        // each drawn pattern, which is also the layout that pickedFeatureId walks.
        insertPolygonCell(grid, 6, nextId);
        if (labelled) {
            const QString text = labelText(i);
            const int width = g_AppData->m_Font ? g_AppData->m_Font->textWidth(text) : 0;
            labels << text;
            // The label is centred under the station by shifting left half its text width in map
            // units, and placed 2 pixels below the pattern's bottom. Example: a text 40 pixels
            // wide at pixel 2 is shifted 40 units left.
            anchors << ZPoint3D(s.m_X - width * pixel / 2.0, s.m_Y - (2.0 * pixel + half), z);
        }
        ++drawn;
        nextId += 6;
    }
    // With nothing drawn, no labels or actor are added and the previous mapper is left as it was.
    if (drawn == 0)
        return;
    double white[3] = { 1, 1, 1 };
    addTextLabels(m_FourthProps, labels, anchors, pixel, g_AppData->m_Font, g_AppData->m_FontTexture, white,
        d.m_Opacity / 100.0);
    auto surface = vtkSmartPointer<vtkGeometryFilter>::New();
    surface->SetInputData(grid);
    // The hexagons are split into triangles before they reach the actor. Picking therefore maps a
    // cell back to its pattern through its first point id, not through its cell id.
    auto triangles = vtkSmartPointer<vtkTriangleFilter>::New();
    triangles->SetInputConnection(surface->GetOutputPort());
    triangles->Update();
    // The previous build's mapper is released before the new one replaces it.
    if (m_PatternMapper) {
        m_PatternMapper->Delete();
        m_PatternMapper = nullptr;
    }
    m_PatternMapper = addScalarActor(triangles->GetOutput(), m_MainProps, d.m_Opacity, 2.0, d.m_Color.redF(),
        d.m_Color.greenF(), d.m_Color.blueF(), g_AppData->m_ActorScaleX, g_AppData->m_ActorScaleY,
        g_AppData->m_ActorScaleZ, nullptr, true, false, true);
}

void VStiff::buildCenterAxes()
{
    const ZStiff& d = *m_StiffData;
    if (!d.m_ShowCenterAxis)
        return;
    // The axes sit 20 units above the patterns. For example, layer 3 puts the patterns at -60 and
    // the axes at -40.
    const double z = (d.m_Layer - 1) * -20.0;
    const double pixel = pixelAt(z);
    const double half = pixel * d.m_SizeTable[std::clamp(d.m_SizeIndex, 0, 6)] / 2.0;
    // The horizontal tick reaches 2 pixels each side of the station. The vertical line spans the
    // full pattern height.
    const double tick = 2.0 * pixel;
    auto points = vtkSmartPointer<vtkPoints>::New();
    auto lines = vtkSmartPointer<vtkCellArray>::New();
    for (const SampleResultForStiffDiagram& s : d.m_Samples) {
        if (!s.m_Drawn)
            continue;
        const vtkIdType vertical[2] = { points->InsertNextPoint(s.m_X, s.m_Y + half, z),
            points->InsertNextPoint(s.m_X, s.m_Y - half, z) };
        const vtkIdType across[2] = { points->InsertNextPoint(s.m_X - tick, s.m_Y, z),
            points->InsertNextPoint(s.m_X + tick, s.m_Y, z) };
        lines->InsertNextCell(2, vertical);
        lines->InsertNextCell(2, across);
    }
    // No drawn sample means no axis actor.
    if (points->GetNumberOfPoints() == 0)
        return;
    addScalarActor(stiffLineSurface(points, lines), m_MainProps, d.m_Opacity, 1.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0,
        nullptr, false, false, false);
}

QString VStiff::labelText(int sampleIndex) const
{
    const ZStiff& d = *m_StiffData;
    // An out-of-range index gives an empty label instead of failing in at().
    if (sampleIndex < 0 || sampleIndex >= d.m_Samples.size())
        return QString();
    const SampleResultForStiffDiagram& s = d.m_Samples.at(sampleIndex);
    // Code 1 gives the station ID, 2 the simplified station name and 3 the sample date. Any other
    // code, including 0, gives an empty part.
    const auto part = [&s](int code) {
        switch (code) {
        case 1:
            return QString::number(s.m_StationID);
        case 2:
            return s.m_StationName.simplified();
        case 3:
            return XUtility::secondsToDateTime(s.m_SampleDate).toString(QStringLiteral("MM/dd/yyyy"));
        default:
            return QString();
        }
    };
    const QString main = part(d.m_MainLabel), secondary = part(d.m_SecondaryLabel);
    if (!main.isEmpty() && !secondary.isEmpty())
        return main + QStringLiteral(" - ") + secondary;
    return main + secondary;
}

int VStiff::sampleIndexOf(const QString& featureId) const
{
    bool ok = false;
    const int index = featureId.toInt(&ok);
    // Non-numeric or out-of-range text gives -1. Example: "12" with ten samples gives -1.
    return ok && index >= 0 && index < m_StiffData->m_Samples.size() ? index : -1;
}

QString VStiff::pickedFeatureId(vtkProp* prop, vtkIdType cellId)
{
    Q_UNUSED(prop);
    // Without a built pattern mapper, or for a cell outside its input, nothing is picked.
    vtkPolyData* data = m_PatternMapper ? m_PatternMapper->GetInput() : nullptr;
    if (!data || cellId < 0 || cellId >= data->GetNumberOfCells())
        return QString();
    auto ids = vtkSmartPointer<vtkIdList>::New();
    data->GetCellPoints(cellId, ids);
    if (ids->GetNumberOfIds() == 0)
        return QString();
    // Drawn samples own consecutive blocks of six point ids, in sample order. Example: with
    // samples 0, 3 and 5 drawn, point 14 falls in the third block (12 to 17) and yields "5".
    const vtkIdType p = ids->GetId(0);
    vtkIdType k = 0;
    for (int i = 0; i < m_StiffData->m_Samples.size(); ++i) {
        if (!m_StiffData->m_Samples.at(i).m_Drawn)
            continue;
        if (k <= p && p < k + 6)
            return QString::number(i);
        k += 6;
    }
    return QString();
}

void VStiff::refreshActors()
{
    refreshPointLayerActors();
}

void VStiff::highlightFeature(const QString& featureId, bool render)
{
    const int index = sampleIndexOf(featureId);
    if (index < 0 || !m_StiffData->m_Samples.at(index).m_Drawn || !g_AppData)
        return;
    // The outline is placed at (layer + 20) × -20, for example -460 for layer 3. Corners and pixel
    // size are computed at that depth.
    const double z = (m_StiffData->m_Layer + 20) * -20.0;
    double at[6][3];
    corners(index, pixelAt(z), z, at);
    auto points = vtkSmartPointer<vtkPoints>::New();
    for (const auto& corner : at)
        points->InsertNextPoint(corner);
    // The seven-id ring ends at corner 0, which closes the outline.
    const vtkIdType ring[7] = { 0, 1, 2, 3, 4, 5, 0 };
    auto lines = vtkSmartPointer<vtkCellArray>::New();
    lines->InsertNextCell(7, ring);
    vtkSmartPointer<vtkPolyData> outline = stiffLineSurface(points, lines);
    // The outline lives in one app-wide slot, so only one highlight outline is kept in that slot
    // at a time.
    vtkProp*& stored = g_AppData->m_HighlightActor1;
    // An outline still in the slot is replaced, never left on the map.
    if (stored) {
        removeProp(stored, g_AppData->m_Renderer, false);
        stored->Delete();
    }
    stored = createActor(outline, 100.0, 4.0, 0xFFFF, false, 0.2, 0.2, 0.2, 1.0, 1.0, 1.0, nullptr);
    addProp(stored, g_AppData->m_Renderer, render);
}

bool VStiff::onFeaturePicked(const QString& featureId)
{
    if (!g_AppData || !g_AppData->m_Canvas)
        return false;
    // The probe labels are cleared on every call, including when labels are off or the id is
    // invalid.
    vtkPropCollection* labels = g_AppData->m_Canvas->m_ProbeProps;
    XUtility::removePropsFromRenderer(labels, g_AppData->m_Renderer, false);
    labels->RemoveAllItems();
    // Display mode 3 shows no hover label and returns without rendering.
    if (m_StiffData->m_LabelDisplay == 3)
        return false;
    const int index = sampleIndexOf(featureId);
    // An unknown id still renders, so the cleared label disappears from the screen.
    if (index < 0) {
        stiffRender();
        return false;
    }
    // Example: layer 3 gives z = 940.
    const double z = (m_StiffData->m_Layer - 50) * -20.0;
    const double pixel = pixelAt(z);
    const double half = pixel * m_StiffData->m_SizeTable[std::clamp(m_StiffData->m_SizeIndex, 0, 6)] / 2.0;
    const QString text = labelText(index);
    if (!text.isEmpty()) {
        const SampleResultForStiffDiagram& s = m_StiffData->m_Samples.at(index);
        const int width = g_AppData->m_Font ? g_AppData->m_Font->textWidth(text) : 0;
        // The anchor is horizontally centred like the fixed labels, and placed above the pattern
        // by half its height plus 22 pixels.
        double anchor[3] = { s.m_X - width * pixel / 2.0, s.m_Y + half + 2.0 * pixel + 20.0 * pixel, z };
        double yellow[3] = { 1, 1, 0 };
        addTextLabel(labels, text, anchor, pixel, g_AppData->m_Font, g_AppData->m_FontTexture, yellow,
            m_StiffData->m_Opacity / 100.0);
        XUtility::addPropsToRenderer(labels, g_AppData->m_Renderer, false);
    }
    stiffRender();
    // True only when a label was added.
    return !text.isEmpty();
}
