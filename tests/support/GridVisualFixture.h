#pragma once

#include "support/VisualCanvasFixture.h"

#include "layers/grids/ZRM.h"

#include <QColor>
#include <QList>
#include <QVector>

#include <vtkDataArray.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>

#include <memory>

// What the tests of a grid visual share, whatever the kind of grid: a shown canvas, the visual under
// test over the test's grid, and cells classed by their span averages.
// Data is the grid's data class, Visual its visual. A test class derives from it besides QObject.
template <class Data, class Visual>
class GridVisualFixture : public VisualCanvasFixture
{
public:
    // Gives each cell in list order the span average of its class (class k takes 10·k + 5, one
    // observation; -1 no observation), area 1 and step sum 2, under the breaks 0, 10, 20 and 30
    // coloured red, green, blue and yellow, every class shown and the span averages displayed.
    static void fillCellClasses(ZRM& grid, const QVector<int>& classes)
    {
        GridData& g = grid.m_GridData;
        g.cellSums.clear();
        g.cellCounts.clear();
        grid.m_CellAreas.clear();
        grid.m_RangeSums.clear();
        for (int k : classes) {
            g.cellSums << (k < 0 ? 0.0 : 10.0 * k + 5.0);
            g.cellCounts << (k < 0 ? 0 : 1);
            grid.m_CellAreas << 1.0;
            grid.m_RangeSums << 2.0;
        }
        grid.m_AverageClasses.m_ClassColors.clear();
        const QList<QColor> colours = { Qt::red, Qt::green, Qt::blue, Qt::yellow };
        for (int i = 0; i < colours.size(); ++i)
            grid.m_AverageClasses.m_ClassColors.insert(10.0 * i, colours.at(i));
        grid.m_AverageClasses.m_ClassVisible = { true, true, true, true };
        grid.m_DisplayType = ZRM::SpanAverage;
    }

protected:
    // The visual of the test over the grid; it goes with the canvas.
    Visual* visualOf(Data& grid)
    {
        m_Visual = std::make_unique<Visual>(nullptr, &grid);
        return m_Visual.get();
    }
    // Drops the visual, then the canvas.
    void closeGridCanvas()
    {
        dropVisual(m_Visual);
        closeCanvas();
    }

    // The class drawn at each point of the surface, in point order.
    static QVector<float> pointClasses(vtkPolyData* surface)
    {
        vtkDataArray* classOfPoint = surface->GetPointData()->GetScalars();
        QVector<float> drawn;
        for (vtkIdType i = 0; i < classOfPoint->GetNumberOfTuples(); ++i)
            drawn << float(classOfPoint->GetTuple1(i));
        return drawn;
    }

    std::unique_ptr<Visual> m_Visual;
};
