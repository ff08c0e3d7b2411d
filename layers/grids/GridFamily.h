#pragma once

// The gridded-map families that fetch their grids from the data service. Each has its own chunk
// lengths, request texts and payload form (GridChunkPlanner, GridPayloadReader):
// - SquareGrid: square longitude/latitude grids, a window of cells, monthly steps;
// - CMIP: climate projections, a window of cells, daily or monthly steps;
// - NEXRAD: precipitation on the HRAP grid, a list of cells, steps down to the hour;
// - Rectilinear: model grids, a list of cells, steps down to the hour.
enum class GridFamily
{
    SquareGrid,
    CMIP,
    NEXRAD,
    Rectilinear
};
