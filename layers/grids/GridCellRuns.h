#pragma once

#include "app/ZPoint2D.h"

#include <vtkSmartPointer.h>

#include <vector>

class vtkFloatArray;
class vtkPoints;
class vtkPolyData;

// Runs of neighbouring cells of one class in one row, each merged into one polygon: the outline
// reads the upper-left corner of the first cell, the lower corners west to east, then the upper
// corners east to west. The gridded-map visuals feed their cells in row order and close a run
// where the next cell is not its east neighbour of the same class; every point carries the class
// index as its scalar.
class GridCellRuns
{
public:
    explicit GridCellRuns(double z);
    ~GridCellRuns();
    GridCellRuns(const GridCellRuns&) = delete;
    GridCellRuns& operator=(const GridCellRuns&) = delete;

    // Adds a cell east of the open run's last one, or starts a run with it (the corners are copied).
    void addCell(const ZPoint2D& lowerLeft, const ZPoint2D& lowerRight, const ZPoint2D& upperRight,
                 const ZPoint2D& upperLeft);
    // Writes the open run, if any, as one ring of the class index.
    void close(int classIndex);
    // Whether a run is open.
    bool isOpen() const { return !m_Lower.empty(); }
    // Whether no ring was written.
    bool isEmpty() const;
    // The rings' point counts in the order written.
    const std::vector<int>& ringSizes() const { return m_RingSizes; }
    // Every ring triangulated along its cells: two triangles per cell, each ring's corners in the
    // order written, with the class scalars.
    vtkSmartPointer<vtkPolyData> triangles() const;

private:
    double m_Z;
    vtkSmartPointer<vtkPoints> m_Points;
    vtkSmartPointer<vtkFloatArray> m_Scalars;
    std::vector<ZPoint2D> m_Lower;   // west to east
    std::vector<ZPoint2D> m_Upper;   // west to east, written east to west
    std::vector<int> m_RingSizes;
};
