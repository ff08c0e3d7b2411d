// The merged runs of same-class cells that the gridded-map visuals draw: rings collected from the
// cells' corners and turned into one triangulated surface.
#include "layers/grids/GridCellRuns.h"

#include "framework/VObject.h"

#include <vtkFloatArray.h>
#include <vtkGeometryFilter.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkTriangleFilter.h>
#include <vtkUnstructuredGrid.h>

GridCellRuns::GridCellRuns(double z)
    : m_Z(z)
    , m_Points(vtkSmartPointer<vtkPoints>::New())
    , m_Scalars(vtkSmartPointer<vtkFloatArray>::New())
{
    m_Points->SetDataTypeToDouble();
}

GridCellRuns::~GridCellRuns() = default;

void GridCellRuns::addCell(const ZPoint2D& lowerLeft, const ZPoint2D& lowerRight, const ZPoint2D& upperRight,
                           const ZPoint2D& upperLeft)
{
    if (m_Lower.empty()) {
        m_Lower.push_back(lowerLeft);
        m_Upper.push_back(upperLeft);
    }
    m_Lower.push_back(lowerRight);
    m_Upper.push_back(upperRight);
}

void GridCellRuns::close(int classIndex)
{
    if (m_Lower.empty())
        return;
    const vtkIdType before = m_Points->GetNumberOfPoints();
    m_Points->InsertNextPoint(m_Upper.front().x, m_Upper.front().y, m_Z);
    for (const ZPoint2D& p : m_Lower)
        m_Points->InsertNextPoint(p.x, p.y, m_Z);
    for (auto it = m_Upper.rbegin(); it + 1 != m_Upper.rend(); ++it)
        m_Points->InsertNextPoint(it->x, it->y, m_Z);
    const int count = int(m_Points->GetNumberOfPoints() - before);
    for (int i = 0; i < count; ++i)
        m_Scalars->InsertNextValue(float(classIndex));
    m_RingSizes.push_back(count);
    m_Lower.clear();
    m_Upper.clear();
}

bool GridCellRuns::isEmpty() const
{
    return m_Points->GetNumberOfPoints() == 0;
}

vtkSmartPointer<vtkPolyData> GridCellRuns::triangles(VObject& visual) const
{
    auto cells = vtkSmartPointer<vtkUnstructuredGrid>::New();
    cells->SetPoints(m_Points);
    cells->GetPointData()->SetScalars(m_Scalars);
    cells->Allocate(vtkIdType(m_RingSizes.size()));
    int first = 0;
    for (int count : m_RingSizes) {
        visual.insertPolygonCell(cells, count, first);
        first += count;
    }
    auto geometry = vtkSmartPointer<vtkGeometryFilter>::New();
    geometry->SetInputData(cells);
    auto triangles = vtkSmartPointer<vtkTriangleFilter>::New();
    triangles->SetInputConnection(geometry->GetOutputPort());
    triangles->Update();
    vtkSmartPointer<vtkPolyData> out = triangles->GetOutput();
    return out;
}
