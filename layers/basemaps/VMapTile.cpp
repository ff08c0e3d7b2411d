// The textured quad of one aerial tile, reprojected from the mosaic's
// coordinate system into map coordinates.
#include "layers/basemaps/VMapTile.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "layers/basemaps/ZMapTile.h"
#include "layers/basemaps/ZTiledMapData.h"
#include "service/AerialPhotoData.h"
#include "service/CoordinateSystemRecord.h"

#include <vtkCellArray.h>
#include <vtkFloatArray.h>
#include <vtkGeometryFilter.h>
#include <vtkImageData.h>
#include <vtkLinearSubdivisionFilter.h>
#include <vtkNew.h>
#include <vtkOpenGLActor.h>
#include <vtkOpenGLPolyDataMapper.h>
#include <vtkOpenGLTexture.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>
#include <vtkProperty.h>
#include <vtkSmartPointer.h>
#include <vtkTriangle.h>
#include <vtkUnstructuredGrid.h>

namespace {
// Each subdivision splits every triangle into four, so three give 64 triangles per half of the
// quad (128 in all), enough points for the reprojection to bend the tile.
constexpr int TileSubdivisions = 3;
// The projection kind of a system in map coordinates.
constexpr int MapCoordinatesKind = 4;

// Whether the mosaic's system is the map's own, so that its quads need no
// reprojection.
bool inMapCoordinates(int coordinateSystemId)
{
    // Without application state the quads are left unprojected; a system id missing from the table
    // counts as not in map coordinates, so its quads are reprojected.
    if (!g_AppData)
        return true;
    for (const CoordinateSystemRecord* system : g_AppData->m_DBCoordinateSystemTable.m_CoordinateSystems) {
        if (system && system->CoordinateSystemId == coordinateSystemId)
            return system->ProjectionID == MapCoordinatesKind;
    }
    return false;
}

// A texture coordinate inside 0..1; anything outside becomes 0.
float unitCoordinate(double value)
{
    return value < 0.0 || value > 1.0 ? 0.0f : static_cast<float>(value);
}
}

VMapTile::VMapTile(ZMapTile* tile)
    : VObject(tile)
    , GeometryFilter(vtkGeometryFilter::New())
    , Tile(tile)
{
}

VMapTile::~VMapTile()
{
    GeometryFilter->Delete();
}

bool VMapTile::Build()
{
    // A first build is a rebuild; Rebuild ignores both of its arguments.
    return Rebuild(false, false);
}

bool VMapTile::Rebuild(bool option, bool render)
{
    Q_UNUSED(option);
    Q_UNUSED(render);
    const ZMapTile& tile = *Tile;
    const int layer = tile.Owner && tile.Owner->Photo ? tile.Owner->Photo->Layer : 0;
    // Depth grows with the tile's level and falls with the photo's layer; for example, level 3 in
    // layer 1 gives z = 20 × 3 − 20 × 1 = 40.
    const float z = static_cast<float>(20.0 * tile.Level - 20.0 * layer);
    vtkNew<vtkPoints> points;
    points->SetDataTypeToFloat();
    points->InsertNextPoint(static_cast<float>(tile.XMin), static_cast<float>(tile.YMin), z);
    points->InsertNextPoint(static_cast<float>(tile.XMax), static_cast<float>(tile.YMin), z);
    points->InsertNextPoint(static_cast<float>(tile.XMax), static_cast<float>(tile.YMax), z);
    points->InsertNextPoint(static_cast<float>(tile.XMin), static_cast<float>(tile.YMax), z);
    vtkNew<vtkUnstructuredGrid> grid;
    grid->SetPoints(points);
    // The corners run south-west, south-east, north-east, north-west, so the triangles 0-1-2 and
    // 0-2-3 cover the quad with the same winding.
    const vtkIdType first[3] = { 0, 1, 2 };
    const vtkIdType second[3] = { 0, 2, 3 };
    grid->InsertNextCell(VTK_TRIANGLE, 3, first);
    grid->InsertNextCell(VTK_TRIANGLE, 3, second);
    // The filter's output is the quad that BuildActors copies and textures.
    GeometryFilter->SetInputData(grid);
    GeometryFilter->Update();
    return BuildActors();
}

bool VMapTile::BuildActors()
{
    // Clearing first makes each build replace the tile's actor rather than add another one.
    m_MainProps->RemoveAllItems();
    const ZMapTile& tile = *Tile;
    const AerialPhotoData* photo = tile.Owner ? tile.Owner->Photo : nullptr;

    // The texture frame reaches a little beyond the tile, so the image is
    // sampled slightly inside its border.
    const double dx = (tile.XMax - tile.XMin) / 850.0;
    const double dy = (tile.YMax - tile.YMin) / 850.0;
    // For a tile 850 m wide, dx is 1 m and the frame spans 852 m, so XMin gets s = 1/852 ≈ 0.0012
    // and XMax gets 851/852 ≈ 0.9988.
    const float frameXMin = static_cast<float>(tile.XMin - dx);
    const float frameYMin = static_cast<float>(tile.YMin - dy);
    const float frameWidth = static_cast<float>(tile.XMax + dx) - frameXMin;
    const float frameHeight = static_cast<float>(tile.YMax + dy) - frameYMin;
    vtkSmartPointer<vtkPolyData> quad = vtkSmartPointer<vtkPolyData>::New();
    // The deep copy means the texture coordinates and any reprojection change this actor's data
    // and not the filter's output.
    quad->DeepCopy(GeometryFilter->GetOutput());
    vtkNew<vtkFloatArray> coordinates;
    coordinates->SetNumberOfComponents(2);
    for (vtkIdType i = 0; i < quad->GetNumberOfPoints(); ++i) {
        double point[3];
        quad->GetPoint(i, point);
        // A zero frame size gives the coordinate 0 in place of a division by zero.
        const float st[2] = { unitCoordinate(frameWidth != 0.0f ? (point[0] - frameXMin) / frameWidth : 0.0),
            unitCoordinate(frameHeight != 0.0f ? (point[1] - frameYMin) / frameHeight : 0.0) };
        coordinates->InsertNextTuple(st);
    }
    quad->GetPointData()->SetTCoords(coordinates);

    vtkSmartPointer<vtkPolyData> geometry = quad;
    if (photo && !inMapCoordinates(photo->CoordinateSystemId)) {
        // The texture coordinates are interpolated onto the new points, so the image follows the
        // quad when its points are moved.
        vtkNew<vtkLinearSubdivisionFilter> subdivision;
        subdivision->SetInputData(quad);
        subdivision->SetNumberOfSubdivisions(TileSubdivisions);
        subdivision->Update();
        geometry = vtkSmartPointer<vtkPolyData>::New();
        geometry->DeepCopy(subdivision->GetOutput());
        vtkPoints* points = geometry->GetPoints();
        bool lastConverted = true;
        for (vtkIdType i = 0; i < geometry->GetNumberOfPoints(); ++i) {
            double point[3];
            points->GetPoint(i, point);
            // toMapCoordinates returns 0 on success; a point it fails on keeps its mosaic
            // coordinates.
            lastConverted = XUtility::toMapCoordinates(photo->CoordinateSystemId, &point[0], &point[1], false) == 0;
            if (lastConverted)
                points->SetPoint(i, point);
        }
        // Only the last point's result decides: when that point fails the tile gets no actor, yet
        // the build still reports success.
        if (!lastConverted)
            return true;
    }

    vtkNew<vtkOpenGLTexture> texture;
    texture->SetInputData(tile.Image);
    texture->InterpolateOn();
    texture->RepeatOff();
    // With repeat off and edge clamp on, samples at the quad's border do not wrap to the image's
    // opposite side.
    texture->EdgeClampOn();
    vtkNew<vtkOpenGLPolyDataMapper> mapper;
    mapper->SetInputData(geometry);
    vtkNew<vtkOpenGLActor> actor;
    actor->SetMapper(mapper);
    actor->GetProperty()->SetOpacity(1.0);
    actor->GetProperty()->SetColor(1.0, 1.0, 1.0);
    actor->GetProperty()->SetRepresentationToSurface();
    if (g_AppData)
        actor->SetScale(g_AppData->m_ActorScaleX, g_AppData->m_ActorScaleY, g_AppData->m_ActorScaleZ);
    actor->SetVisibility(true);
    // With picking off, the tile is never the prop that a pick returns.
    actor->PickableOff();
    actor->SetTexture(texture);
    m_MainProps->AddItem(actor);
    return true;
}
