// The crowd fan of the point layers: gathering around the picked site, the
// ring positions and the leader lines.
#include "framework/CrowdSpread.h"

#include "framework/VObject.h"

#include <vtkCellArray.h>
#include <vtkGeometryFilter.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>
#include <vtkUnstructuredGrid.h>

#include <cmath>

QVector<int> CrowdSpread::spread(const QVector<Site>& candidates, double cx, double cy, double px,
    QVector<double>& ends)
{
    // The gathering radius is 15 pixels expressed in map units, px being the map length of one
    // pixel; the ring below lies at twice that.
    const double r = 15.0 * px;
    QVector<bool> taken(candidates.size(), false);
    QVector<int> group;
    double sumX = 0.0, sumY = 0.0;
    // Each newcomer moves the centre, so the walk starts over until a pass
    // adds nobody.
    for (bool added = true; added;) {
        added = false;
        for (int i = 0; i < candidates.size(); ++i) {
            if (taken.at(i))
                continue;
            const double dx = *candidates.at(i).x - cx, dy = *candidates.at(i).y - cy;
            if (dx * dx + dy * dy > r * r)
                continue;
            // Flags in taken keep any candidate from joining twice.
            taken[i] = true;
            group.append(i);
            sumX += *candidates.at(i).x;
            sumY += *candidates.at(i).y;
            // The centre becomes the mean of the members alone; the starting point is not counted.
            // Example: the first member at (10, 0) moves the centre to (10, 0).
            cx = sumX / group.size();
            cy = sumY / group.size();
            added = true;
            // Leaving the inner loop restarts the scan from the first candidate around the new
            // centre.
            break;
        }
    }
    const int n = group.size();
    if (n < 2)
        return group;
    const double ring = 2.0 * r;
    // The angles are 2π/n apart and begin at about π/6 clockwise from north, since x uses the sine
    // and y the cosine. Example: n 3 gives 30°, 150° and 270°. With two members, π/6 is added to
    // the step, which puts them at 30° and 240°.
    double step = 6.2831853 / n;
    if (n == 2)
        step += 0.5235987750000001;
    // Each member adds four numbers: its true x and y, then its new x and y.
    ends.reserve(ends.size() + 4 * n);
    for (int i = 0; i < n; ++i) {
        double& x = *candidates.at(group.at(i)).x;
        double& y = *candidates.at(group.at(i)).y;
        ends << x << y;
        // A member more than 20 map units from the centre in x or y keeps its bearing and is moved
        // out to ring distance; d cannot be 0 in this branch.
        if (std::fabs(x - cx) > 20.0 || std::fabs(y - cy) > 20.0) {
            const double d = std::hypot(x - cx, y - cy);
            x = cx + (x - cx) / d * ring;
            y = cy + (y - cy) / d * ring;
        } else {
            const double a = i * step + 0.5235833333333334;
            x = cx + std::sin(a) * ring;
            y = cy + std::cos(a) * ring;
        }
        ends << x << y;
    }
    return group;
}

void CrowdSpread::addLines(VObject* visual, vtkPropCollection* into, const QVector<double>& ends, double z,
    double opacityPercent)
{
    // count is the number of points: two per line end.
    const int count = ends.size() / 2;
    // Fewer than two points make no line.
    if (count < 2)
        return;
    auto points = vtkSmartPointer<vtkPoints>::New();
    points->SetDataTypeToDouble();
    points->SetNumberOfPoints(count);
    auto grid = vtkSmartPointer<vtkUnstructuredGrid>::New();
    grid->Allocate(count / 2);
    for (int i = 0; i < count; ++i)
        points->SetPoint(i, ends.at(2 * i), ends.at(2 * i + 1), z);
    // Consecutive points are paired into lines (0-1, 2-3, ...); an odd last point is left out.
    for (vtkIdType i = 0; i + 1 < count; i += 2) {
        const vtkIdType ids[2] = { i, i + 1 };
        grid->InsertNextCell(VTK_LINE, 2, ids);
    }
    grid->SetPoints(points);
    auto filter = vtkSmartPointer<vtkGeometryFilter>::New();
    filter->SetInputData(grid);
    filter->Update();
    auto surface = vtkSmartPointer<vtkPolyData>::New();
    // The polydata takes on the filter's output for the actor.
    surface->ShallowCopy(filter->GetOutput());
    visual->addScalarActor(surface, into, opacityPercent, 2.0, 1, 1, 1, 1, 1, 1, nullptr, false, false, false);
}
