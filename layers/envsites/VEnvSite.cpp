// The shared drawing of the environmental-site visuals: scale, rebuild, one
// class of squares and labels, the selection cross and the hover label.
#include "layers/envsites/VEnvSite.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "framework/SymbolSquare.h"
#include "framework/XObjectItem.h"
#include "framework/labelQuads.h"
#include "layers/envsites/ZEnvSiteData.h"

#include <QApplication>
#include <QCursor>

#include <vtkCellArray.h>
#include <vtkDoubleArray.h>
#include <vtkGeometryFilter.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkUnstructuredGrid.h>

#include <algorithm>

VEnvSite::VEnvSite(XObjectItem* item, ZEnvSiteData* data)
    : VObject(data)
    , m_SiteData(data)
{
    m_OwnerItem = item;
}

VEnvSite::~VEnvSite() = default;

double VEnvSite::depth() const
{
    // Each layer sinks 20 units; layer 3, for example, gives -60. The value passes through float
    // precision before it is returned.
    return double(float(-20.0 * m_SiteData->layer));
}

double VEnvSite::unitsPerPixel() const
{
    // Without application data or a canvas, the scale is 1.0.
    return g_AppData && g_AppData->m_Canvas ? g_AppData->m_Canvas->worldUnitsPerPixel(depth()) : 1.0;
}

double VEnvSite::pixelScale() const
{
    // The scale never falls below 0.1, so symbols keep a minimum size when zoomed far in; 0.02
    // units per pixel gives 0.1.
    return std::max(0.1, unitsPerPixel());
}

bool VEnvSite::labelsAtScale(double s) const
{
    // labelMode 2 labels at every scale; mode 1 labels only below ZoomedInScale. A labelField of 0
    // or less shows no labels in any mode.
    return m_SiteData->labelField > 0 && (m_SiteData->labelMode == 2 || (m_SiteData->labelMode == 1 && s < ZoomedInScale));
}

int VEnvSite::recordIndex(const QString& featureId) const
{
    // The id is parsed as decimal. With 10 records, "7" gives 7, while "10", "-1" and "abc" each
    // give -1.
    bool ok = false;
    const int index = featureId.toInt(&ok, 10);
    return ok && index >= 0 && index < recordCount() ? index : -1;
}

bool VEnvSite::outsideExtent(double x, double y, const double extent[4])
{
    // The extent is ordered xmin, xmax, ymin, ymax. A point lying exactly on the border counts as
    // inside.
    return x > extent[1] || y > extent[3] || extent[0] > x || extent[2] > y;
}

bool VEnvSite::Build()
{
    return Rebuild(false);
}

bool VEnvSite::Rebuild(bool option, bool render)
{
    // option is ignored; only render decides anything.
    Q_UNUSED(option);
    return Rebuild(render);
}

bool VEnvSite::Rebuild(bool render)
{
    // All four prop collections and the actor slots are reset before building, so actor numbering
    // starts from zero and pick lookup matches the freshly built actors.
    m_MainProps->RemoveAllItems();
    m_SecondProps->RemoveAllItems();
    m_OverlayProps->RemoveAllItems();
    m_FourthProps->RemoveAllItems();
    symbolActorCount = 0;
    std::fill(std::begin(symbolActors), std::end(symbolActors), nullptr);
    if (unitsPerPixel() >= HiddenUnitsPerPixel) {
        XUtility::releasePick(this, render);
        return true;
    }
    const QCursor* current = QApplication::overrideCursor();
    // The wait cursor is pushed only when it is not already showing, so the restore below pops
    // only what this call pushed.
    const bool setCursor = !current || current->shape() != Qt::WaitCursor;
    if (setCursor)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    buildSymbols();
    XUtility::clearHighlight(render);
    if (setCursor)
        QApplication::restoreOverrideCursor();
    return true;
}

void VEnvSite::addClassActors(const QVector<double>& centres, double h, const QStringList& labels,
    const QList<ZPoint3D>& anchors, const double color[3], vtkTexture* texture, const double labelColor[3])
{
    const double z = depth();
    const double s = pixelScale();
    if (!labels.isEmpty() && g_AppData) {
        double colour[3] = { labelColor[0], labelColor[1], labelColor[2] };
        addTextLabels(m_FourthProps, labels, anchors, s, g_AppData->m_Font, g_AppData->m_FontTexture, colour,
            m_SiteData->m_Opacity / 100.0);
    }
    // centres holds x, y pairs, so count is half the size; an odd trailing value is ignored.
    const int count = centres.size() / 2;
    auto points = vtkSmartPointer<vtkPoints>::New();
    points->SetDataTypeToDouble();
    auto coords = vtkSmartPointer<vtkDoubleArray>::New();
    coords->SetNumberOfComponents(2);
    auto grid = vtkSmartPointer<vtkUnstructuredGrid>::New();
    grid->Allocate(count);
    for (int i = 0; i < count; ++i)
        SymbolSquare::add(points, coords, grid, centres.at(2 * i), centres.at(2 * i + 1), h, z);
    grid->SetPoints(points);
    grid->GetPointData()->SetTCoords(coords);
    const vtkSmartPointer<vtkPolyData> data = symbolSurface(grid);
    addScalarActor(data, m_MainProps, m_SiteData->m_Opacity, 0.0, color[0], color[1], color[2], 1.0, 1.0, 1.0,
        texture, true, false, false);
    if (symbolActorCount < MaxSymbolActors) {
        // addScalarActor appends the class actor last to m_MainProps. It is recorded only while
        // slots remain; actors past MaxSymbolActors go unrecorded and cannot be resolved by pick
        // lookup.
        symbolActors[symbolActorCount++]
            = vtkProp::SafeDownCast(m_MainProps->GetItemAsObject(m_MainProps->GetNumberOfItems() - 1));
    }
}

vtkSmartPointer<vtkPolyData> VEnvSite::symbolSurface(vtkUnstructuredGrid* grid)
{
    auto filter = vtkSmartPointer<vtkGeometryFilter>::New();
    filter->SetInputData(grid);
    filter->Update();
    auto surface = vtkSmartPointer<vtkPolyData>::New();
    // The shallow copy puts the filter output's arrays into a polydata object that lives on after
    // the local filter is released.
    surface->ShallowCopy(filter->GetOutput());
    return surface;
}

void VEnvSite::refreshActors()
{
    refreshPointLayerActors();
}

double VEnvSite::highlightHalfSize(double s) const
{
    // With symbolFactor 3 and scale 2, the half size is (3 + 1) * 2 * 2 = 16, so the cross frames
    // the square.
    return (symbolFactor() + 1.0) * 2.0 * s;
}

double VEnvSite::hoverOffset(double s) const
{
    // With scale 2 and symbolFactor 3, the offset is 6, which shifts the hover label clear of the
    // symbol.
    return s * symbolFactor();
}

void VEnvSite::highlightFeature(const QString& featureId, bool render)
{
    const int i = recordIndex(featureId);
    // An unknown id returns before anything is removed, so the existing highlight stays.
    if (i < 0 || !g_AppData || !g_AppData->m_Canvas)
        return;
    const double s = pixelScale();
    vtkPropCollection* marks = g_AppData->m_Canvas->m_HighlightProps;
    // The old marks are taken off without rendering; the render flag applies only when the new
    // cross is added.
    XUtility::removePropsFromRenderer(marks, g_AppData->m_Renderer, false);
    marks->RemoveAllItems();
    double centre[3] = { 0.0, 0.0, depth() };
    recordPosition(i, centre[0], centre[1]);
    double white[3] = { 1, 1, 1 };
    addIcon(marks, centre, highlightHalfSize(s), g_AppData->m_SelectionCrossTexture, white, 0.95);
    XUtility::addPropsToRenderer(marks, g_AppData->m_Renderer, render);
}

bool VEnvSite::onFeaturePicked(const QString& featureId)
{
    if (!g_AppData || !g_AppData->m_Canvas)
        return false;
    vtkPropCollection* labels = g_AppData->m_Canvas->m_ProbeProps;
    // Earlier hover labels are cleared first, even in labelMode 3, which then shows none and
    // returns false.
    XUtility::removePropsFromRenderer(labels, g_AppData->m_Renderer, false);
    labels->RemoveAllItems();
    if (m_SiteData->labelMode == 3)
        return false;
    const int i = recordIndex(featureId);
    bool placed = false;
    if (i >= 0) {
        const double s = pixelScale();
        double anchor[3] = { 0.0, 0.0, depth() };
        recordPosition(i, anchor[0], anchor[1]);
        anchor[0] += hoverOffset(s);
        // The anchor sits symbol-factor pixels to the right and 10 pixels up, both scaled to world
        // units.
        anchor[1] += 10.0 * s;
        const QString text = labelText(i);
        if (!text.isEmpty()) {
            double yellow[3] = { 1, 1, 0 };
            addTextLabel(labels, text, anchor, s, g_AppData->m_Font, g_AppData->m_FontTexture, yellow,
                m_SiteData->m_Opacity / 100.0);
            XUtility::addPropsToRenderer(labels, g_AppData->m_Renderer, false);
            placed = true;
        }
    }
    // The clipping range is reset and the window rendered even when no label was placed, so a
    // removed label vanishes at once.
    if (g_AppData->m_Renderer)
        g_AppData->m_Renderer->ResetCameraClippingRange();
    if (g_AppData->m_RenderWindow)
        g_AppData->m_RenderWindow->Render();
    return placed;
}
