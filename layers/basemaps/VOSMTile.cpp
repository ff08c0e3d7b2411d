/*
 * Builds one textured square of a web base map. Rebuild puts a padded quad at the map layer's
 * depth into the geometry filter and runs the filter. buildActor then sets texture coordinates on
 * that output, so it must run after Rebuild, and attaches the tile image, a mapper and the actor's
 * properties.
 */
#include "layers/basemaps/VOSMTile.h"

#include "app/GAppData.h"
#include "layers/basemaps/OSMTile.h"
#include "layers/basemaps/ZOSM.h"

#include <vtkCellArray.h>
#include <vtkFloatArray.h>
#include <vtkGeometryFilter.h>
#include <vtkImageData.h>
#include <vtkNew.h>
#include <vtkOpenGLActor.h>
#include <vtkOpenGLPolyDataMapper.h>
#include <vtkOpenGLTexture.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkQuad.h>

#include <cmath>

VOSMTile::VOSMTile(OSMTile* tile)
    : m_Actor(vtkSmartPointer<vtkOpenGLActor>::New())
    , m_Filter(vtkSmartPointer<vtkGeometryFilter>::New())
    , m_Tile(tile)
{
}

VOSMTile::~VOSMTile()
{
    delete m_Tile;
}

bool VOSMTile::Build()
{
    return Rebuild(false, true);
}

bool VOSMTile::Rebuild(bool option, bool render)
{
    Q_UNUSED(option);
    Q_UNUSED(render);
    const OSMTile& t = *m_Tile;
    // The pad is 1/500 of the width on each side; a 1000-wide tile gains 2 on every edge.
    const double pad = std::abs(t.m_East - t.m_West) / 500.0;
    // Same depth rule as the map's other layers: layer 2 lies at -40.
    const double z = t.m_Map->m_Layer * -20.0;
    vtkNew<vtkPoints> points;
    points->SetDataTypeToDouble();
    points->InsertNextPoint(t.m_West - pad, t.m_South - pad, z);
    points->InsertNextPoint(t.m_East + pad, t.m_South - pad, z);
    points->InsertNextPoint(t.m_East + pad, t.m_North + pad, z);
    points->InsertNextPoint(t.m_West - pad, t.m_North + pad, z);
    vtkNew<vtkQuad> quad;
    for (int i = 0; i < 4; ++i)
        quad->GetPointIds()->SetId(i, i);
    vtkNew<vtkCellArray> cells;
    cells->InsertNextCell(quad);
    vtkNew<vtkPolyData> square;
    square->SetPoints(points);
    square->SetPolys(cells);
    m_Filter->SetInputData(square);
    // Updating here makes the filter's output hold the four points that buildActor gives texture
    // coordinates.
    m_Filter->Update();
    return buildActor();
}

bool VOSMTile::buildActor()
{
    vtkNew<vtkOpenGLTexture> texture;
    texture->SetInputData(m_Tile->m_Image);
    texture->InterpolateOn();
    texture->RepeatOff();
    // With repeat off and edge clamping on, the border pixels stretch over the padding instead of
    // wrapping around.
    texture->EdgeClampOn();
    vtkNew<vtkFloatArray> coordinates;
    coordinates->SetNumberOfComponents(2);
    // The order follows the points: south-west, south-east, north-east, north-west.
    const float corners[4][2] = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } };
    for (const auto& corner : corners)
        coordinates->InsertNextTuple(corner);
    m_Filter->GetOutput()->GetPointData()->SetTCoords(coordinates);
    vtkNew<vtkOpenGLPolyDataMapper> mapper;
    mapper->SetInputConnection(m_Filter->GetOutputPort());
    m_Actor->SetMapper(mapper);
    // Opacity is a percentage; 60 becomes 0.6.
    m_Actor->GetProperty()->SetOpacity(m_Tile->m_Map->m_Opacity / 100.0);
    m_Actor->GetProperty()->SetColor(1.0, 1.0, 1.0);
    m_Actor->GetProperty()->SetRepresentationToSurface();
    if (g_AppData)
        m_Actor->SetScale(g_AppData->m_ActorScaleX, g_AppData->m_ActorScaleY, g_AppData->m_ActorScaleZ);
    m_Actor->PickableOff();
    m_Actor->SetTexture(texture);
    return true;
}
