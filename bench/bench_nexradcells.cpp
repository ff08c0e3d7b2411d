// Times the cell geometry of a NEXRAD Stage IV map on the national HRAP window (1121 × 881 cells):
//   bench_nexradcells [runs]               (default 3)
// A state-sized area (a pentagon of about 10° × 9.5° in the west) goes through the three steps every
// download and every project read runs: the cells of the area with their mask and index block, the
// window's corner nodes, and the cell areas. For comparison, the same cells are also found by
// testing every cell of the window.
#include "BenchHome.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "layers/grids/ZNEXRADStageIV.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

void setBenchArea(ZNEXRADStageIV& map)
{
    map.m_GridData.ncols = 1121;
    map.m_GridData.nrows = 881;
    map.m_AreaPolygon.m_Points = {ZPoint2D(-124.4, 42.0), ZPoint2D(-120.0, 42.0), ZPoint2D(-114.1, 34.9),
                                  ZPoint2D(-117.1, 32.5), ZPoint2D(-124.4, 38.0)};
    map.m_AreaPolygon.m_PartStarts = {0};
    map.m_AreaXMin = -124.4;
    map.m_AreaXMax = -114.1;
    map.m_AreaYMin = 32.5;
    map.m_AreaYMax = 42.0;
}

// The cells of the area by a test of every cell of the window.
int benchCellsEverywhere(const ZNEXRADStageIV& map)
{
    int found = 0;
    for (int r = 0; r < map.m_GridData.nrows; ++r) {
        for (int c = 0; c < map.m_GridData.ncols; ++c) {
            double latitude = 0.0;
            double longitude = 0.0;
            ZNEXRADStageIV::hrapToLatLon(c + 1, r + 1, latitude, longitude);
            if (latitude >= map.m_AreaYMin && latitude <= map.m_AreaYMax && longitude >= map.m_AreaXMin
                && longitude <= map.m_AreaXMax
                && XUtility::isPointInPolygon(map.m_AreaPolygon, ZPoint2D(longitude, latitude)))
                ++found;
        }
    }
    return found;
}

} // namespace

int main(int argc, char** argv)
{
    BenchHome home(BenchHome::Offscreen);
    QApplication app(argc, argv);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 3;
    if (runs <= 0) {
        std::fprintf(stderr, "bench_nexradcells: runs must be positive\n");
        return 2;
    }
    GAppData appData;

    double cellsMs = 0.0;
    double nodesMs = 0.0;
    double areasMs = 0.0;
    int cells = 0;
    for (int run = 0; run < runs; ++run) {
        ZNEXRADStageIV map;
        setBenchArea(map);
        QElapsedTimer timer;
        timer.start();
        map.findAreaCells();
        cellsMs += timer.nsecsElapsed() / 1e6;
        timer.restart();
        map.buildGridNodes(map.m_GridData.ncols, map.m_GridData.nrows);
        nodesMs += timer.nsecsElapsed() / 1e6;
        timer.restart();
        map.computeCellAreas();
        areasMs += timer.nsecsElapsed() / 1e6;
        cells = map.m_CellCount;
    }
    std::printf("area of %d cells, mean of %d runs:\n", cells, runs);
    std::printf("  findAreaCells    %8.1f ms\n", cellsMs / runs);
    std::printf("  buildGridNodes   %8.1f ms\n", nodesMs / runs);
    std::printf("  computeCellAreas %8.1f ms\n", areasMs / runs);

    ZNEXRADStageIV whole;
    setBenchArea(whole);
    QElapsedTimer timer;
    timer.start();
    const int everywhere = benchCellsEverywhere(whole);
    std::printf("every cell of the window tested: %d cells in %.1f ms\n", everywhere, timer.nsecsElapsed() / 1e6);
    return everywhere == cells ? 0 : 1;
}
