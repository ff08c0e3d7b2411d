// The places visual: the scale limits, the icon and label actors, the pick of
// an icon cell, the pick cross and the hover label.
#include "layers/places/VPOI.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "app/ZPoint3D.h"
#include "canvas/XCanvas3D.h"
#include "framework/SymbolSquare.h"
#include "framework/SiteMarks.h"
#include "framework/labelQuads.h"
#include "layers/places/XPOIItem.h"
#include "layers/places/XPOIPropertyTable.h"
#include "layers/places/ZPOI.h"

#include <vtkDoubleArray.h>
#include <vtkGeometryFilter.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkTexture.h>
#include <vtkUnstructuredGrid.h>

#include <algorithm>

VPOI::VPOI(XPOIItem* item, ZPOI* places)
    : VObject(places)
    , m_Item(item)
    , m_Places(places)
{
    m_OwnerItem = item;
}

double VPOI::drawingHeight() const
{
    // Each layer level lowers the drawing plane by 20 units, so level 3 draws at -60.
    return -20.0 * m_Places->m_LayerLevel;
}

double VPOI::pixelSize() const
{
    // World units covered by one screen pixel at that height, never below 0.1, and 1.0 when there
    // is no canvas.
    XCanvas3D* canvas = g_AppData ? g_AppData->m_Canvas : nullptr;
    const double raw = canvas ? canvas->worldUnitsPerPixel(drawingHeight()) : 1.0;
    return std::max(raw, 0.1);
}

bool VPOI::isDrawable() const
{
    // Label display mode 2 draws at any scale. Otherwise the layer draws only while one pixel
    // spans fewer than DrawLimit world units, or when there is no canvas to measure.
    if (m_Places->m_LabelDisplay == 2)
        return true;
    return !g_AppData || !g_AppData->m_Canvas || g_AppData->m_Canvas->worldUnitsPerPixel(drawingHeight()) < DrawLimit;
}

QString VPOI::labelText(const POIRecord& place) const
{
    // Label kind 1 gives the name, 2 the address and 3 the comments; any other kind gives no text.
    switch (m_Places->m_LabelKind) {
    case 1: return place.m_Name.simplified();
    case 2: return place.m_Address.simplified();
    case 3: return place.m_Comments.simplified();
    default: return QString();
    }
}

int VPOI::placeIndex(const QString& id) const
{
    // Ids are collection indices as text: with five places, "3" gives 3, while "7", "-1" or "x"
    // give -1.
    bool ok = false;
    const int index = id.toInt(&ok);
    return ok && index >= 0 && index < m_Places->m_Places.size() ? index : -1;
}

vtkTexture* VPOI::symbolTexture()
{
    // Without a symbol image, the shared app texture is used. Otherwise the texture is rebuilt
    // only when the symbol changes, so repeated rebuilds reuse it.
    const QImage image = m_Places->symbolImage();
    if (image.isNull())
        return g_AppData ? g_AppData->m_MyPlacesTexture : nullptr;
    if (!m_Texture || m_TextureSymbol != m_Places->m_Symbol) {
        m_Texture.TakeReference(XUtility::imageToTexture(image));
        m_TextureSymbol = m_Places->m_Symbol;
    }
    return m_Texture;
}

bool VPOI::Build()
{
    return Rebuild(false, true);
}

bool VPOI::Rebuild(bool option, bool render)
{
    Q_UNUSED(option);
    // The actor list is emptied first. When SiteMarks::beginRebuild returns false nothing is
    // drawn, and true is returned either way.
    m_Actors.clear();
    if (!SiteMarks::beginRebuild(this, isDrawable(), render))
        return true;
    bool cursor = XUtility::setWaitCursor();
    rebuildGlyphs();
    XUtility::clearHighlight(render);
    XUtility::restoreCursor(cursor);
    return true;
}

int VPOI::markPlaces()
{
    // Sets each place's m_Outside and m_Drawn flags in the collection itself against the current
    // extent. It returns the count of drawn places, those switched on and inside.
    double xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0;
    getExtent(xmin, xmax, ymin, ymax);
    int drawn = 0;
    for (POIRecord& place : m_Places->m_Places) {
        place.m_Outside = place.m_X > xmax || place.m_Y > ymax || place.m_X < xmin || place.m_Y < ymin;
        place.m_Drawn = place.m_On && !place.m_Outside;
        drawn += place.m_Drawn ? 1 : 0;
    }
    return drawn;
}

void VPOI::rebuildGlyphs()
{
    if (!g_AppData || !isDrawable())
        return;
    if (markPlaces() == 0)
        return;
    // Symbol size is 8 pixels converted to world units. Labels appear when a label kind is chosen
    // and the display mode is 2, or mode 1 while one pixel spans fewer than LabelLimit units.
    const double s = pixelSize();
    const double h = 8.0 * s;
    const double z = drawingHeight();
    const int display = m_Places->m_LabelDisplay;
    const bool labelled = m_Places->m_LabelKind != 0 && (display == 2 || (display == 1 && s < LabelLimit));
    auto points = vtkSmartPointer<vtkPoints>::New();
    points->SetDataTypeToDouble();
    auto coords = vtkSmartPointer<vtkDoubleArray>::New();
    coords->SetNumberOfComponents(2);
    auto grid = vtkSmartPointer<vtkUnstructuredGrid>::New();
    grid->Allocate(m_Places->m_Places.size());
    QStringList labels;
    QList<ZPoint3D> anchors;
    // Cells are added only for drawn places, in collection order, and pickedFeatureId relies on
    // that order to map a cell back to a place.
    for (const POIRecord& place : qAsConst(m_Places->m_Places)) {
        if (!place.m_Drawn)
            continue;
        SymbolSquare::add(points, coords, grid, place.m_X, place.m_Y, h, z);
        if (labelled) {
            labels.append(labelText(place));
            anchors.append(ZPoint3D(place.m_X, place.m_Y, z));
        }
    }
    grid->SetPoints(points);
    grid->GetPointData()->SetTCoords(coords);
    const double opacity = m_Places->m_Opacity / 100.0;
    double labelColour[3] = { 198.0 / 255.0, 1.0, 198.0 / 255.0 };
    if (labelled)
        addTextLabels(m_FourthProps, labels, anchors, s, g_AppData->m_Font, g_AppData->m_FontTexture, labelColour,
            opacity);
    auto filter = vtkSmartPointer<vtkGeometryFilter>::New();
    filter->SetInputData(grid);
    filter->Update();
    addScalarActor(filter->GetOutput(), m_MainProps, m_Places->m_Opacity, 0.0, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0,
        symbolTexture(), true, false, false);
    // The symbol actor, the last one added to the main props, is the first entry of m_Actors,
    // which picking compares against.
    m_Actors.append(vtkProp::SafeDownCast(m_MainProps->GetItemAsObject(m_MainProps->GetNumberOfItems() - 1)));
}

QString VPOI::pickedFeatureId(vtkProp* prop, vtkIdType cellId)
{
    // Recomputes the drawn flags, then maps the cell id to the place at that rank among drawn
    // places. For example, with place 0 off and places 1 and 2 drawn, cell 1 gives "2".
    if (markPlaces() == 0 || m_Actors.isEmpty() || prop != m_Actors.first() || cellId < 0)
        return QString();
    vtkIdType rank = 0;
    for (int i = 0; i < m_Places->m_Places.size(); ++i) {
        if (!m_Places->m_Places.at(i).m_Drawn)
            continue;
        if (rank++ == cellId)
            return QString::number(i);
    }
    return QString();
}

void VPOI::refreshActors()
{
    refreshPointLayerActors();
}

void VPOI::showFeatureProperties(const QString& id)
{
    if (auto* table = m_Item ? qobject_cast<XPOIPropertyTable*>(m_Item->m_PropertyTable) : nullptr)
        table->showPlace(id.toInt());
}

void VPOI::highlightFeature(const QString& id, bool render)
{
    // Unknown ids and a missing canvas do nothing. A switched-on place gets a highlight sized 16
    // pixels, while an off place only has the view re-rendered when render is set.
    const int index = placeIndex(id);
    if (index < 0 || !g_AppData || !g_AppData->m_Canvas)
        return;
    const POIRecord& place = m_Places->m_Places.at(index);
    if (place.m_On) {
        double centre[3] = { place.m_X, place.m_Y, drawingHeight() };
        SiteMarks::highlight(centre, 16.0 * pixelSize(), render);
    } else if (render) {
        if (g_AppData->m_Renderer)
            g_AppData->m_Renderer->ResetCameraClippingRange();
        if (g_AppData->m_RenderWindow)
            g_AppData->m_RenderWindow->Render();
    }
}

bool VPOI::onFeaturePicked(const QString& id)
{
    // Any previous hover label is cleared first. Display mode 3 or an unknown id passes empty
    // text; otherwise the label sits 8 pixels right of the place at the layer's height.
    SiteMarks::clearHoverLabel();
    const double s = pixelSize();
    double anchor[3] = { 0.0, 0.0, drawingHeight() };
    QString text;
    const int index = placeIndex(id);
    if (m_Places->m_LabelDisplay != 3 && index >= 0) {
        const POIRecord& place = m_Places->m_Places.at(index);
        text = labelText(place);
        anchor[0] = place.m_X + 8.0 * s;
        anchor[1] = place.m_Y;
    }
    return SiteMarks::showHoverLabel(text, anchor, s, m_Places->m_Opacity / 100.0);
}
