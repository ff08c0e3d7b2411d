// The shapefile visual: construction, the rebuild for a view with its
// culling, the classes and colours, the geometry actor and the picks.
// Geometry, labels and highlights have files of their own.
#include "layers/shapefiles/VShapefile.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "layers/shapefiles/ShapeClassifier.h"
#include "layers/shapefiles/XShapeItem.h"
#include "layers/shapefiles/ZShapeData.h"
#include "layers/shapefiles/ZSymbolData.h"

#include <vtkActor.h>
#include <vtkLookupTable.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkPropCollection.h>
#include <vtkTexture.h>

#include <algorithm>
#include <cmath>

// The item becomes the owning tree item; the symbol textures are made here once, before any
// rebuild can need them.
VShapefile::VShapefile(XShapeItem* item, ZShapeData* data)
    : VObject(data)
    , m_Data(data)
{
    m_OwnerItem = item;
    // The texture array must hold nulls before createSymbolTextures runs, because that method
    // deletes every non-null entry it finds and would otherwise delete uninitialised pointers.
    std::fill(std::begin(m_SymbolTextures), std::end(m_SymbolTextures), nullptr);
    createSymbolTextures();
}

VShapefile::~VShapefile()
{
    // Each texture is released and its slot nulled; the mapper is the one reference this visual
    // keeps from the last rebuild.
    for (vtkTexture*& texture : m_SymbolTextures) {
        if (texture)
            texture->Delete();
        texture = nullptr;
    }
    if (m_Mapper)
        m_Mapper->Delete();
}

void VShapefile::createSymbolTextures()
{
    // Calling this again replaces each of the eleven textures: the old one is released first, so a
    // repeated call does not leave textures behind.
    for (int symbol = 0; symbol < SymbolTextureCount; ++symbol) {
        if (m_SymbolTextures[symbol])
            m_SymbolTextures[symbol]->Delete();
        m_SymbolTextures[symbol] = XUtility::imageToTexture(ZShapeData::symbolImage(symbol));
    }
}

bool VShapefile::Build()
{
    return Rebuild(false, true);
}

bool VShapefile::rebuildAll()
{
    return Rebuild(false, true);
}

// Twenty units down per layer level (layer 3 gives -60), rounded through float so that it equals
// the float z that the line and polygon passes use.
double VShapefile::layerHeight() const
{
    return double(float(-20.0 * m_Data->m_Layer));
}

double VShapefile::labelHeight() const
{
    // Forty units higher than layerHeight: layer 3 gives -20 against the layer's -60.
    return -20.0 * (m_Data->m_Layer - 2);
}

double VShapefile::unitsPerPixel(double height) const
{
    // With no application data or canvas the scale falls back to 1.0, so callers always get a
    // positive size.
    XCanvas3D* canvas = g_AppData ? g_AppData->m_Canvas : nullptr;
    return canvas ? canvas->worldUnitsPerPixel(height) : 1.0;
}

bool VShapefile::pointOutside(double x, double y) const
{
    // m_View is xmin, ymin, xmax, ymax; the tests are strict, so a point on the view's edge counts
    // as inside.
    return x > m_View[2] || y > m_View[3] || m_View[0] > x || m_View[1] > y;
}

bool VShapefile::boxOutside(const double box[4]) const
{
    // The box is outside only when it lies wholly past one side of the view; a box that touches an
    // edge still counts as meeting it.
    return box[0] > m_View[2] || box[1] > m_View[3] || m_View[0] > box[2] || m_View[1] > box[3];
}

bool VShapefile::Rebuild(bool renderHighlight, bool render)
{
    Q_UNUSED(render);
    // Everything from the last rebuild is dropped first, so a rebuild that returns early leaves no
    // stale actor and no mapper, and pickedFeatureId then returns empty.
    for (vtkPropCollection* props : { m_MainProps, m_SecondProps, m_OverlayProps, m_FourthProps })
        props->RemoveAllItems();
    if (m_Mapper) {
        m_Mapper->Delete();
        m_Mapper = nullptr;
    }
    m_PointCount = m_LineCount = m_PolygonCount = 0;
    m_RecordRanges.clear();
    // A layer without records has nothing to draw in any view (its extent
    // is empty, which the culling below would take for a layer elsewhere).
    if (m_Data->m_Shapes.empty())
        return false;

    // The extents hold the minimum x and y at 0 and 1 and the maximum x and y at 4 and 5: a layer
    // from (0,0) to (300,400) has a diagonal of 500.
    const double dx = m_Data->m_Extents[4] - m_Data->m_Extents[0];
    const double dy = m_Data->m_Extents[5] - m_Data->m_Extents[1];
    m_LayerDiagonal = std::sqrt(dx * dx + dy * dy);

    // Without application data m_View keeps the extent of the previous rebuild.
    if (g_AppData)
        g_AppData->GetViewExtent(&m_View[0], &m_View[1], &m_View[2], &m_View[3], true);
    const double layerBox[4] = { m_Data->m_Extents[0], m_Data->m_Extents[1], m_Data->m_Extents[4],
        m_Data->m_Extents[5] };
    const double viewWidth = m_View[2] - m_View[0];
    const double viewHeight = m_View[3] - m_View[1];
    // fabs keeps the area positive for a view whose corners are swapped. Example for the size test
    // below: a 1000 by 1000 view has area 1e6 and a diagonal/1000 of about 1.41, so a line layer
    // of 1 by 0.5 (area ratio 5e-7, diagonal 1.12) is skipped.
    const double viewArea = std::fabs(viewWidth) * std::fabs(viewHeight);
    if (boxOutside(layerBox) || viewArea <= 0.0)
        return true;
    // A layer of lines or polygons smaller than about a thousandth of the
    // view would not show. Point symbols keep their size on the screen, so a
    // point layer shows however small its extent (one point has none).
    if (!ShapeRecord::isPointType(m_Data->m_ShapeType) && m_Data->m_ExtentArea / viewArea < 0.001
        && std::sqrt(viewWidth * viewWidth + viewHeight * viewHeight) / 1000.0 > m_LayerDiagonal)
        return true;

    bool cursor = XUtility::setWaitCursor();
    // One classifier serves both the geometry pass and the label pass of this rebuild.
    const ShapeClassifier classes(*m_Data);
    bool built = false;
    const int type = m_Data->m_ShapeType;
    if (ShapeRecord::isPointType(type)) {
        // buildPoints returns true even when no point is drawn, so point labels are still
        // attempted then; line and polygon labels run whatever their pass returned.
        built = buildPoints(classes);
        if (built)
            labelPoints();
    } else if (ShapeRecord::isPolyLineType(type)) {
        built = buildPolylines(classes);
        labelPolylines(classes);
    } else if (ShapeRecord::isPolygonType(type)) {
        built = buildPolygons(classes);
        labelPolygons(classes);
    }
    XUtility::clearHighlight(renderHighlight);
    XUtility::restoreCursor(cursor);
    return built;
}

// Builds a fresh classifier from the data object on each call; the passes of a rebuild share one
// instead.
float VShapefile::classIndex(int record) const
{
    return ShapeClassifier(*m_Data).classOf(record);
}

vtkLookupTable* VShapefile::createLookupTable() const
{
    // Show type 1 takes the unique-value colours, 2 the graduated colours, each cut to the class
    // count; any other value takes the two symbol colours.
    const ZSymbolData& symbology = *m_Data->m_Symbology;
    QVector<QColor> colours;
    if (symbology.m_ShowType == 1)
        colours = symbology.m_UniqueColors.mid(0, int(symbology.m_UniqueValueCount));
    else if (symbology.m_ShowType == 2)
        colours = symbology.m_GraduateColors.mid(0, int(symbology.m_ClassCount));
    else
        colours = { m_Data->m_SymbolColor, m_Data->m_SymbolColor2 };
    // An empty cut (a count of 0) still yields one entry, the first symbol colour.
    if (colours.isEmpty())
        colours = { m_Data->m_SymbolColor };
    vtkLookupTable* table = vtkLookupTable::New();
    table->SetNumberOfTableValues(colours.size());
    // The range ends at max(1, n - 1) so that a one-colour table still has a non-empty range; with
    // three colours it is 0..2 and class index k picks entry k.
    table->SetTableRange(0.0, std::max(1, colours.size() - 1));
    table->Build();
    for (int k = 0; k < colours.size(); ++k) {
        const QColor& c = colours.at(k);
        table->SetTableValue(k, c.red() / 255.0, c.green() / 255.0, c.blue() / 255.0, 1.0);
    }
    return table;
}

void VShapefile::addGeometryActor(vtkPolyData* data, double lineWidth, vtkTexture* texture, bool axisScale)
{
    vtkLookupTable* table = createLookupTable();
    // The returned mapper is kept in m_Mapper; pickedFeatureId reads its input to find the picked
    // cell's points.
    m_Mapper = addRangedPolyDataActor(data, m_MainProps, table, m_Data->m_Opacity, lineWidth, 0.0f, 0.0f, 0.0, 0.0,
        0.0, texture, m_Data->m_Pickable, true);
    // This function's own reference to the table is released once it has been handed over.
    table->Delete();
    // Lines and polygons follow the application's axis factors; point
    // symbols keep their size.
    auto* actor = vtkActor::SafeDownCast(m_MainProps->GetItemAsObject(m_MainProps->GetNumberOfItems() - 1));
    if (actor && axisScale && g_AppData)
        actor->SetScale(g_AppData->m_ActorScaleX, g_AppData->m_ActorScaleY, g_AppData->m_ActorScaleZ);
}

QString VShapefile::pickedFeatureId(vtkProp* prop, vtkIdType cellId)
{
    Q_UNUSED(prop);
    // Nothing was drawn by the last rebuild, so no cell can be mapped.
    if (!m_Mapper || m_RecordRanges.empty())
        return QString();
    vtkPolyData* data = m_Mapper->GetInput();
    if (!data || cellId < 0 || cellId >= data->GetNumberOfCells())
        return QString();
    vtkIdType count = 0;
    const vtkIdType* ids = nullptr;
    data->GetCellPoints(cellId, count, ids);
    if (count < 1)
        return QString();
    // Every cell, including each triangle of a polygon, has its points inside one record's run, so
    // its first point is enough to find the record.
    const vtkIdType q = ids[0];
    // The last range that starts at or before q.
    auto range = std::upper_bound(m_RecordRanges.begin(), m_RecordRanges.end(), q,
        [](vtkIdType id, const RecordRange& r) { return id < r.first; });
    // Example: with ranges {0..3, record 2} and {4..7, record 5}, a first point of 6 makes
    // upper_bound return end; one step back gives the second range and "5".
    if (range == m_RecordRanges.begin())
        return QString();
    --range;
    // A point past the range's last id falls in no record's run.
    return q <= range->last ? QString::number(range->record) : QString();
}
