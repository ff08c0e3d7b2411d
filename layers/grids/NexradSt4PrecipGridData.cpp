// The NEXRAD Stage IV raster record: its grid block and its copy to and from the gridded-map record.
#include "layers/grids/NexradSt4PrecipGridData.h"

#include "layers/grids/GridData.h"

// The argument 1.0 is the same double the writer puts at the head of every grid block.
NexradSt4PrecipGridData::NexradSt4PrecipGridData()
    : GridRecord(1.0)
{
}

NexradSt4PrecipGridData::NexradSt4PrecipGridData(const GridData& grid)
    : GridRecord(grid)
{
    for (const GridResult& step : grid.results)
        results.append(NexradSt4PrecipGridResult(step));
}

NexradSt4PrecipGridData::~NexradSt4PrecipGridData() = default;

void NexradSt4PrecipGridData::copyTo(GridData& grid) const
{
    // Only the GridRecord part is assigned, so the gridded-map record's own members, its azimuth
    // among them, keep their values.
    static_cast<GridRecord&>(grid) = *this;
    // Cleared first so that copying again replaces the steps instead of appending to them.
    grid.results.clear();
    for (const NexradSt4PrecipGridResult& step : results)
        grid.results.append(step);
}

QDataStream& operator<<(QDataStream& out, const NexradSt4PrecipGridData& grid)
{
    // The fixed 1.0 is written whatever the record holds; readFields reads it back as the first
    // field, so the writer and the reader stay in step.
    out << 1.0;
    grid.writeFields(out);
    out << grid.results;
    return out;
}

QDataStream& operator>>(QDataStream& in, NexradSt4PrecipGridData& grid)
{
    grid.readFields(in);
    in >> grid.results;
    return in;
}
