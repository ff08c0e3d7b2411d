// Times a vegetation-index layer over a region of about 200,000 cells of a Landsat-like scene grid
// (30 m cells, 600 × 600, UTM zone 10) served by the local data service (run it under an X server,
// for example xvfb-run):
//   bench_ndvi [runs]        (default 3)
// Each run finds the region's cells, retrieves one scene (the grid row, the cells, the request, the
// cell corners, the cache row) and aggregates the time step of its date from the cache; the corners
// are timed once more on their own. Then the layer's visual is rebuilt with the whole region in view
// and zoomed to a few hundred cells, and each rebuilt picture rendered.
#include "BenchHome.h"
#include "BenchMap.h"
#include "BenchService.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "layers/basemaps/VNDVI.h"
#include "layers/basemaps/ZNDVI.h"

#include <QApplication>
#include <QElapsedTimer>

#include <sqlite3.h>
#include <vtkActor.h>
#include <vtkMapper.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>

#include <cmath>
#include <cstdio>

namespace {

const char* const kNdviBenchScene = "LC80440332016100BENCH";

bool addNdviBenchScene(const QString& database)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(database.toUtf8().constData(), &db) != SQLITE_OK) {
        std::fprintf(stderr, "bench_ndvi: cannot open the demo database\n");
        return false;
    }
    const QByteArray sql = QStringLiteral(
        "INSERT INTO Image (SceneID, ImageTypeID, [Path], [Row], AcquisitionDateTime, xllcorner, yllcorner,"
        " xcellsize, ycellsize, ncols, nrows, CoordinateSystemID, DataTrackingID, fill_value, scale_factor)"
        " VALUES ('%1', 1, 44, 33, '2016-04-09 18:45:00', 600000.0, 4280000.0, 30.0, 30.0, 600, 600, 2, 'DT-LC8',"
        " -9999, 0.0001);").arg(QLatin1String(kNdviBenchScene)).toUtf8();
    const bool ok = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok)
        std::fprintf(stderr, "bench_ndvi: cannot write the bench scene: %s\n", sqlite3_errmsg(db));
    sqlite3_close(db);
    return ok;
}

// A regular octagon of 8.4 km radius in the middle of the scene, in degrees: about 200,000 of the
// scene's 360,000 cells lie inside.
ZPolygon2D ndviBenchRegion()
{
    const QString wge = QStringLiteral("WGE");
    const double centreX = 600000.0 + 9000.0, centreY = 4280000.0 + 9000.0, radius = 8400.0;
    ZPolygon2D region;
    for (int i = 0; i < 8; ++i) {
        const double angle = (22.5 + 45.0 * i) * M_PI / 180.0;
        double latitude = 0.0, longitude = 0.0;
        XUtility::utmToGeodetic(centreX + radius * std::cos(angle), centreY + radius * std::sin(angle), 'N', 10, wge,
                                &latitude, &longitude, wge);
        region.m_Points.append(ZPoint2D(longitude, latitude));
    }
    region.m_PartStarts = { 0 };
    return region;
}

// The points of the visual's cell surface.
long long ndviBenchPoints(VNDVI& visual)
{
    auto* actor = vtkActor::SafeDownCast(visual.m_MainProps->GetItemAsObject(0));
    auto* data = actor && actor->GetMapper() ? vtkPolyData::SafeDownCast(actor->GetMapper()->GetInput()) : nullptr;
    return data ? static_cast<long long>(data->GetNumberOfPoints()) : 0;
}

// Rebuilds and renders of the visual with the view centred on the layer, that parallel scale.
void timeNdviBenchRebuilds(VNDVI& visual, XCanvas3D& canvas, double scale, const char* what)
{
    const double* e = visual.m_NDVIData->m_Extents;
    canvas.jumpTo((e[0] + e[2]) / 2.0, (e[1] + e[3]) / 2.0, scale);
    const int rebuilds = 5;
    const QPair<double, double> times =
        timeBenchRebuilds(visual, canvas, rebuilds, [&visual]() { visual.Rebuild(false, false); });
    std::printf("Rebuild, %s: %.1f ms per rebuild, %.1f ms per render (%lld points, shaded %.1f km2)\n", what,
                times.first, times.second, ndviBenchPoints(visual), visual.m_NDVIData->m_ShadedArea);
}

} // namespace

int main(int argc, char** argv)
{
    BenchHome home(BenchHome::AnyPlatform);
    QApplication app(argc, argv);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 3;
    if (runs <= 0) {
        std::fprintf(stderr, "bench_ndvi: runs must be positive\n");
        return 2;
    }
    BenchService service("bench_ndvi");
    if (!service.start(home.filePath(QStringLiteral("data")), addNdviBenchScene))
        return 1;
    GAppData appData;
    appData.m_DatabaseName = "DemoValley";
    appData.m_UserData->m_UserID = 1;
    appData.m_UserData->m_ProjectID = 1;
    const QString file = home.filePath(QStringLiteral("bench.quorvel"));
    { ObjectStore create(file, true); }
    appData.m_ProjectFile = file;

    ZNDVI layer;
    layer.m_ImageTypeID = 1;
    layer.m_ReferenceSceneID = QLatin1String(kNdviBenchScene);
    layer.m_SceneIDs = QStringList{ layer.m_ReferenceSceneID };
    layer.m_AreaPolygon = ndviBenchRegion();
    for (int run = 1; run <= runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const int cells = layer.cellsInRegion(layer.m_ReferenceSceneID, layer.m_AreaPolygon).size();
        const qint64 cellsTime = timer.restart();
        const bool retrieved = layer.Retrieve();
        const qint64 retrieveTime = timer.restart();
        layer.aggregateTimeStep(QDate(2016, 4, 9), QDate(2016, 4, 9));
        const qint64 stepTime = timer.restart();
        // The part of the retrieval (and of every restore) that converts the cells' corners.
        layer.buildRegionCellCorners();
        const qint64 cornersTime = timer.elapsed();
        std::printf("run %d: %d cells; cellsInRegion %lld ms, Retrieve %lld ms (%s, %d valid values; of it the "
                    "cell corners %lld ms), aggregateTimeStep %lld ms (%d values)\n",
                    run, cells, static_cast<long long>(cellsTime), static_cast<long long>(retrieveTime),
                    retrieved ? "ok" : "failed", layer.m_Grid.spanCount, static_cast<long long>(cornersTime),
                    static_cast<long long>(stepTime), layer.m_StepCount);
    }

    // The visual of the retrieved layer: the whole region in view, then about 1.5 km across.
    layer.m_SpanClasses.setStandardClasses();
    XCanvas3D canvas;
    if (!showBenchCanvas(canvas, appData))
        return 1;
    VNDVI visual(nullptr, &layer);
    timeNdviBenchRebuilds(visual, canvas, 0.6 * (layer.m_Extents[3] - layer.m_Extents[1]), "regional view");
    timeNdviBenchRebuilds(visual, canvas, 1000.0, "zoomed view");
    return 0;
}
