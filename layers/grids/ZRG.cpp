// The rectilinear grid's defaults, the value of an area cell by display type and the aggregation
// of its stored steps over a date window.
#include "layers/grids/ZRG.h"

#include "layers/grids/GridStepStore.h"
#include "layers/grids/GridTimeWindow.h"

ZRG::ZRG()
{
    m_SubKind = QStringLiteral("ZRG");
    m_Version = QLatin1String(ClassVersion);
    m_Interval = 0;
    m_HasData = true;
}

ZRG::~ZRG() = default;

void ZRG::resetWindowBounds()
{
    m_MinColumn = NoMinimum;
    m_MinRow = NoMinimum;
    m_MaxColumn = NoMaximum;
    m_MaxRow = NoMaximum;
}

double ZRG::cellValue(int k) const
{
    const GridData& grid = m_GridData;
    if (k < 0)
        return grid.nodata;
    switch (m_DisplayType) {
    case SpanAverage:
        if (k < grid.cellSums.size() && k < grid.cellCounts.size() && grid.cellCounts.at(k) > 0)
            return grid.cellSums.at(k) / grid.cellCounts.at(k);
        break;
    case SpanSum:
        if (k < grid.cellSums.size())
            return grid.cellSums.at(k);
        break;
    case StepAverage:
        if (k < m_RangeMeans.size())
            return m_RangeMeans.at(k);
        break;
    case StepSum:
        if (k < m_RangeSums.size())
            return m_RangeSums.at(k);
        break;
    default:
        break;
    }
    return grid.nodata;
}

void ZRG::aggregateTimeSteps(QDate first, QDate last)
{
    // Steps hold one value per area cell; they are visited in date order, so an imported file
    // whose grids are not in date order has every step inside the window counted.
    GridStepStore store(*this, GridStepStore::Reading);
    GridTimeWindow window;
    window.aggregate(store, first, last, m_CellsInArea.size(), m_GridData.nodata,
                     GridTimeWindow::UndatedRule::EndsScan);
    m_RangeSums = window.sums;
    m_RangeMeans = window.averages;
    m_StepCount = window.stepCount;
}
