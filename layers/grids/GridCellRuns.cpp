// The merged runs of same-class cells that the gridded-map and vegetation-index visuals draw: rings
// collected from the cells' corners and turned into one triangulated surface.
#include "layers/grids/GridCellRuns.h"

#include <vtkCellArray.h>
#include <vtkFloatArray.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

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

vtkSmartPointer<vtkPolyData> GridCellRuns::triangles() const
{
    // A ring of n cells reads U0, L0 .. Ln, Un .. U1 (upper and lower corners west to east), so
    // cell j is the quad Lj, Lj+1, Uj+1, Uj: no general polygon triangulation is needed.
    auto polys = vtkSmartPointer<vtkCellArray>::New();
    vtkIdType first = 0;
    for (int count : m_RingSizes) {
        const int n = (count - 2) / 2;
        const auto lower = [first](int j) { return first + 1 + j; };
        const auto upper = [first, n](int j) { return j == 0 ? first : first + 2 * n + 2 - j; };
        for (int j = 0; j < n; ++j) {
            const vtkIdType a[3] = { lower(j), lower(j + 1), upper(j + 1) };
            const vtkIdType b[3] = { lower(j), upper(j + 1), upper(j) };
            polys->InsertNextCell(3, a);
            polys->InsertNextCell(3, b);
        }
        first += count;
    }
    auto out = vtkSmartPointer<vtkPolyData>::New();
    out->SetPoints(m_Points);
    out->GetPointData()->SetScalars(m_Scalars);
    out->SetPolys(polys);
    return out;
}
