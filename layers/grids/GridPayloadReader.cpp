/*
 * Decodes the inflated payload of one downloaded chunk into steps and chunk aggregates for a grid
 * record. read walks the stream once, checking the cell counts of the per-cell lists and of every
 * step against the count fixed at construction. It divides values by the multiplier and passes
 * each step to a sink. addTo then merges what the last whole read held into the record, and a
 * failed read clears m_Whole so that addTo does nothing until a later read succeeds.
 */
#include "layers/grids/GridPayloadReader.h"

#include "app/XUtility.h"
#include "layers/grids/GridData.h"
#include "layers/grids/GridResult.h"
#include "service/ServicePageReader.h"

#include <cmath>

GridPayloadReader::GridPayloadReader(GridFamily family, const GridData& grid, int cellCount)
    : m_Family(family), m_Multiplier(grid.effectiveMultiplier()), m_CellCount(qMax(0, cellCount))
{
    // For example, a multiplier of 0.9995 becomes 1 for square and rectilinear grids but stays
    // 0.9995 for CMIP and NEXRAD.
    if ((family == GridFamily::SquareGrid || family == GridFamily::Rectilinear)
        && XUtility::isNearlyEqual(m_Multiplier, 1.0, 0.001))
        m_Multiplier = 1.0;
}

bool GridPayloadReader::carriesWindowSize() const
{
    return m_Family == GridFamily::SquareGrid || m_Family == GridFamily::CMIP;
}

bool GridPayloadReader::isNoData(double value) const
{
    // CMIP allows an absolute difference of 1e-5, NEXRAD only exact equality, and square and
    // rectilinear grids XUtility::isNearlyEqual with tolerance 0.001.
    switch (m_Family) {
    case GridFamily::CMIP:
        return std::abs(value - m_NoData) <= 1e-5;
    case GridFamily::NEXRAD:
        return value == m_NoData;
    case GridFamily::SquareGrid:
    case GridFamily::Rectilinear:
        return XUtility::isNearlyEqual(value, m_NoData, 0.001);
    }
    return false;
}

bool GridPayloadReader::read(const QByteArray& payload, const StepSink& takeStep)
{
    m_Whole = false;
    ServicePageReader in(payload);
    m_Version = in.readDouble();
    if (carriesWindowSize()) {
        m_Columns = in.readInt32();
        m_Rows = in.readInt32();
        // The product is taken in 64 bits, so a 100 by 50 window passes only when cellCount is
        // 5000.
        if (m_Columns < 0 || m_Rows < 0 || qint64(m_Columns) * m_Rows != m_CellCount)
            return false;
    }
    m_NoData = in.readDouble();
    m_Sum = in.readDouble() / m_Multiplier;
    m_Count = in.readInt32();
    const double min = in.readDouble();
    const double max = in.readDouble();
    // The extremes are compared with NODATA before division, while still in the service's units.
    m_HasMin = min != m_NoData;
    m_HasMax = max != m_NoData;
    m_Min = min / m_Multiplier;
    m_Max = max / m_Multiplier;

    // in.ok() is checked after each count, so a stream cut short fails before the list is filled.
    if (in.readInt32() != m_CellCount || !in.ok())
        return false;
    m_CellSums.fill(0.0, m_CellCount);
    for (double& sum : m_CellSums) {
        const double value = in.readDouble();
        // A NODATA cell sum stays 0.
        if (!isNoData(value))
            sum = value / m_Multiplier;
    }
    if (in.readInt32() != m_CellCount || !in.ok())
        return false;
    m_CellCounts.fill(0, m_CellCount);
    for (int& count : m_CellCounts)
        count = in.readInt32();

    const qint32 steps = in.readInt32();
    if (!in.ok() || steps < 0)
        return false;
    GridResult step;
    // One GridResult is reused for every step, and readStep clears its values each time, so
    // takeStep must copy whatever it keeps.
    for (qint32 i = 0; i < steps; ++i) {
        if (!readStep(in, step) || !takeStep(step))
            return false;
    }
    m_Whole = in.ok();
    return m_Whole;
}

bool GridPayloadReader::readStep(ServicePageReader& in, GridResult& step) const
{
    in.readDouble();    // the step's version on the service
    step.version = GridResult::CurrentVersion;
    step.sumOfCellValues = in.readDouble() / m_Multiplier;
    step.numberOfCellValues = in.readInt32();
    step.year = in.readInt32();
    step.month = in.readInt32();
    // Square grids carry no day and CMIP no hour; both are set to 0 instead of being read.
    step.day = m_Family == GridFamily::SquareGrid ? 0 : in.readInt32();
    step.hour = m_Family == GridFamily::SquareGrid || m_Family == GridFamily::CMIP ? 0 : in.readInt32();
    if (in.readInt32() != m_CellCount || !in.ok())
        return false;
    step.values.clear();
    step.values.reserve(m_CellCount);
    const bool single = m_Family == GridFamily::SquareGrid;
    for (int i = 0; i < m_CellCount; ++i) {
        double value = in.readDouble();
        if (!isNoData(value))
            value /= m_Multiplier;
        // Every square-grid value, NODATA included, is rounded to single precision; for example,
        // 0.1 becomes 0.100000001490116.
        step.values.append(single ? double(float(value)) : value);
    }
    return in.ok();
}

void GridPayloadReader::addTo(GridData& grid) const
{
    if (!m_Whole)
        return;
    // Version, NODATA and window size are replaced by each chunk's values, so the last chunk added
    // wins, while the sums and counts accumulate.
    grid.version = m_Version;
    if (carriesWindowSize()) {
        grid.ncols = m_Columns;
        grid.nrows = m_Rows;
    }
    grid.nodata = m_NoData;
    grid.sumOfCellValues += m_Sum;
    grid.numberOfCellValues += m_Count;
    if (m_HasMin && m_Min < grid.minValue)
        grid.minValue = m_Min;
    if (m_HasMax && m_Max > grid.maxValue)
        grid.maxValue = m_Max;
    // Only cells present in the payload and in both of the record's lists are added.
    const int cells = qMin(m_CellCount, qMin(grid.cellSums.size(), grid.cellCounts.size()));
    for (int i = 0; i < cells; ++i) {
        grid.cellSums[i] += m_CellSums.at(i);
        grid.cellCounts[i] += m_CellCounts.at(i);
    }
}
