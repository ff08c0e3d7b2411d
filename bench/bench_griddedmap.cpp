// Times a gridded map (run it under an X server, for example xvfb-run):
//   bench_griddedmap [steps] [side] [download side]      (default 240 monthly steps of 400 × 400 cells,
//                                                          a download of 100 × 100 cells)
// Rebuilds the map visual of a 1000 × 1000 grid in 6 classes with the whole grid in view and a
// quarter of it, stores the monthly steps of a square grid in the project file and aggregates them
// over the whole span and over one year (one step in memory at a time), then downloads 24 years of a
// bench grid type from the local data service: 24 chunks of GetASCIIGridDataGZip, each step stored
// as it arrives.
#include "BenchHome.h"
#include "BenchMap.h"
#include "BenchService.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/UserData.h"
#include "layers/grids/GridResult.h"
#include "layers/grids/GridStepStore.h"
#include "layers/grids/VRM.h"
#include "layers/grids/ZRM.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <sqlite3.h>
#include <vtkActor.h>
#include <vtkMapper.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>

#include <cstdio>

namespace {

constexpr double GriddedBenchNoData = -9999.0;

// A bench grid type of side × side cells of a hundredth of a degree, in project 1.
bool addBenchGridType(const QString& database, int side)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(database.toUtf8().constData(), &db) != SQLITE_OK) {
        std::fprintf(stderr, "bench_griddedmap: cannot open the demo database\n");
        return false;
    }
    const QByteArray sql = QStringLiteral(
        "INSERT INTO GridType (GridTypeID, Name, Description, xllcorner, yllcorner, cellsize, nodata, ncols, nrows,"
        " unitid, unitmultiplier, coordinateSystemID, AvailableData, AggregateSum, DataTypeID, shift) VALUES"
        " (90, 'Bench grid', '', -122.5, 38.0, 0.01, -9999.0, %1, %1, 92, 1.0, 5, 32, 1, 603, 0.0);"
        "INSERT INTO ProjectGridType (ProjectID, GridTypeID) VALUES (1, 90);").arg(side).toUtf8();
    const bool ok = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok)
        std::fprintf(stderr, "bench_griddedmap: cannot write the bench grid type: %s\n", sqlite3_errmsg(db));
    sqlite3_close(db);
    return ok;
}

bool storeBenchSteps(const ZRM& map, int steps, int cells)
{
    GridStepStore store(map, GridStepStore::Writing);
    for (int s = 0; s < steps; s += 12) {
        if (!store.beginChunk())
            return false;
        for (int month = s; month < qMin(steps, s + 12); ++month) {
            GridResult step;
            step.year = 2000 + month / 12;
            step.month = 1 + month % 12;
            step.values.reserve(cells);
            for (int c = 0; c < cells; ++c) {
                const double value = c % 29 == 5 ? GriddedBenchNoData : 0.25 * ((c * 7 + month * 3) % 40);
                step.values.append(value);
                if (value != GriddedBenchNoData) {
                    step.sumOfCellValues += value;
                    ++step.numberOfCellValues;
                }
            }
            if (!store.store(step))
                return false;
        }
        if (!store.commitChunk())
            return false;
    }
    return true;
}

// A grid of side × side cells of a thousandth of a degree whose span averages cycle through six
// classes in bands of a few cells, so that runs of one class are short.
void fillBenchVisualGrid(ZRM& map, int side)
{
    GridData& grid = map.m_GridData;
    grid.ncols = side;
    grid.nrows = side;
    grid.xllcorner = -122.5;
    grid.yllcorner = 38.0;
    grid.cellsize = 0.001;
    const int cells = side * side;
    grid.cellSums.reserve(cells);
    grid.cellCounts.reserve(cells);
    for (int i = 0; i < cells; ++i) {
        grid.cellSums.append(double((i / 3 + i / side) % 6) + 0.5);
        grid.cellCounts.append(1);
    }
    map.buildGridNodes();
    map.computeCellAreas();
    const QColor colours[7] = { Qt::blue, Qt::cyan, Qt::green, Qt::yellow, Qt::magenta, Qt::red, Qt::black };
    for (int k = 0; k <= 6; ++k)
        map.m_AverageClasses.m_ClassColors.insert(double(k), colours[k]);
    map.m_AverageClasses.m_ClassVisible = QList<bool>() << true << true << true << true << true << true << true;
}

// Times one rebuild of the visual for the current view.
void timeBenchRebuild(VRM& visual, const char* what)
{
    QElapsedTimer timer;
    timer.start();
    visual.Rebuild(false, false);
    const double seconds = timer.elapsed() / 1000.0;
    vtkIdType points = 0;
    visual.m_MainProps->InitTraversal();
    while (vtkProp* prop = visual.m_MainProps->GetNextProp()) {
        auto* actor = vtkActor::SafeDownCast(prop);
        if (auto* data = actor ? vtkPolyData::SafeDownCast(actor->GetMapper()->GetInput()) : nullptr)
            points += data->GetNumberOfPoints();
    }
    std::printf("visual of 1000 x 1000 cells in 6 classes, %s: rebuilt in %.2f s (%lld points)\n", what, seconds,
                static_cast<long long>(points));
}

} // namespace

int main(int argc, char** argv)
{
    BenchHome home(BenchHome::AnyPlatform);
    QApplication app(argc, argv);
    const int steps = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 240;
    const int side = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 400;
    const int downloadSide = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 100;
    if (steps <= 0 || side <= 0 || downloadSide <= 0) {
        std::fprintf(stderr, "bench_griddedmap: steps and sides must be positive\n");
        return 2;
    }

    BenchService service("bench_griddedmap");
    if (!service.start(home.filePath(QStringLiteral("data")),
                       [downloadSide](const QString& database) { return addBenchGridType(database, downloadSide); }))
        return 1;
    GAppData appData;
    appData.m_DatabaseName = "DemoValley";
    appData.m_UserData->m_UserID = 1;
    appData.m_UserData->m_ProjectID = 1;
    const QString file = home.filePath(QStringLiteral("bench.quorvel"));
    { ObjectStore create(file, true); }
    appData.m_ProjectFile = file;

    // The visual of a large grid: the whole grid in view, then a quarter of it.
    {
        XCanvas3D canvas;
        if (!showBenchCanvas(canvas, appData))
            return 1;
        ZRM large;
        fillBenchVisualGrid(large, 1000);
        VRM visual(nullptr, &large);
        const double* e = large.m_Extents;
        const double width = e[4] - e[0];
        canvas.jumpTo((e[0] + e[4]) / 2.0, (e[1] + e[5]) / 2.0, 0.6 * width);
        timeBenchRebuild(visual, "whole grid in view");
        canvas.jumpTo(e[0] + width / 4.0, e[1] + (e[5] - e[1]) / 4.0, 0.3 * width);
        timeBenchRebuild(visual, "a quarter in view");
    }

    // Stored steps aggregated.
    ZRM map;
    map.m_GridData.ncols = side;
    map.m_GridData.nrows = side;
    map.m_GridData.nodata = GriddedBenchNoData;
    QElapsedTimer timer;
    timer.start();
    if (!storeBenchSteps(map, steps, side * side))
        return service.fail("storing the steps failed");
    std::printf("%d monthly steps of %d x %d cells stored in %.2f s (%.1f MB file)\n", steps, side, side,
                timer.elapsed() / 1000.0, QFileInfo(file).size() / 1e6);
    timer.restart();
    map.aggregateTimeSteps(QDate(2000, 1, 1), QDate(2000 + (steps - 1) / 12, 12, 31));
    const double whole = timer.elapsed() / 1000.0;
    std::printf("aggregated over all %d steps in %.2f s (%.0f steps/s)\n", map.m_StepCount, whole,
                map.m_StepCount / whole);
    timer.restart();
    map.aggregateTimeSteps(QDate(2005, 1, 1), QDate(2005, 12, 31));
    std::printf("aggregated over one year (%d steps) in %.2f s\n", map.m_StepCount, timer.elapsed() / 1000.0);
    if (map.m_StepCount != qMin(12, qMax(0, steps - 60)))
        return service.fail("the one-year window counted the wrong steps");

    // One download of 24 twelve-month chunks.
    appData.m_DBGridTypeTable.fetch(false);
    ZRM download;
    download.m_GridTypeID = 90;
    download.m_AreaXMin = -123.0;
    download.m_AreaXMax = -120.0;
    download.m_AreaYMin = 37.0;
    download.m_AreaYMax = 40.0;
    download.m_ObservationStart = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
    download.m_ObservationEnd = QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59, 999));
    timer.restart();
    if (!download.Retrieve())
        return service.fail("the download failed");
    const double seconds = timer.elapsed() / 1000.0;
    const int stored = download.timeStepCount();
    std::printf("24 chunks of %d x %d cells downloaded, %d steps stored in %.2f s (%.0f steps/s)\n", downloadSide,
                downloadSide, stored, seconds, stored / seconds);
    return stored == 288 ? 0 : (service.fail("not every step was stored"), 1);
}
