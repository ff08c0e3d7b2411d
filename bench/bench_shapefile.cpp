// Times the shapefile visual on large generated files:
//   bench_shapefile [polygons] [line vertices]
// Writes a polygon shapefile (default 100000 polygons of 20 to 500
// vertices) and a line shapefile (default 200000 vertices in lines of 1000)
// in UTM zone 10, loads each, and times the visual's rebuild with the whole
// layer in view and zoomed in to a few kilometres, and a pick. Run it on an X
// display (Xvfb with Mesa: xvfb-run -a bench_shapefile).
#include "BenchMap.h"

#include "app/GAppData.h"
#include "app/ProgramGlobals.h"
#include "canvas/XCanvas3D.h"
#include "layers/shapefiles/VShapefile.h"
#include "layers/shapefiles/ZShapeData.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QVTKOpenGLNativeWidget.h>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkOpenGLRenderer.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>

#include <cmath>
#include <cstdio>

namespace {

// Makes the layer "bench" in UTM zone 10 (EPSG 26910) with one 24-character NAME field. It returns
// null when the layer or its field cannot be made, so callers treat both cases as one failure.
OGRLayer* createBenchLayer(GDALDataset* dataset, OGRwkbGeometryType type)
{
    OGRSpatialReference utm10;
    utm10.importFromEPSG(26910);
    OGRLayer* layer = dataset->CreateLayer("bench", &utm10, type, nullptr);
    OGRFieldDefn name("NAME", OFTString);
    name.SetWidth(24);
    // The null test comes first, so CreateField is never called on a layer that was not created.
    if (!layer || layer->CreateField(&name) != OGRERR_NONE)
        return nullptr;
    return layer;
}

// Zero raster sizes and GDT_Unknown are the usual arguments for a vector-only driver. The result
// is empty when Create fails, and callers check for that.
GDALDatasetUniquePtr createBenchDataset(const QString& path)
{
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("ESRI Shapefile");
    return GDALDatasetUniquePtr(
        driver->Create(QFile::encodeName(path).constData(), 0, 0, 0, GDT_Unknown, nullptr));
}

// Polygons on a grid 400 m apart over the valley, each a ring of 20 to 500
// vertices round its cell's centre.
bool writeBenchPolygons(const QString& path, int count, qint64* vertices)
{
    GDALDatasetUniquePtr dataset = createBenchDataset(path);
    OGRLayer* layer = dataset ? createBenchLayer(dataset.get(), wkbPolygon) : nullptr;
    if (!layer)
        return false;
    // A fixed seed writes the same polygons on every run, so timings from different runs can be
    // compared.
    QRandomGenerator random(93);
    // A nearly square grid: 100000 polygons give 317 columns (the square root is 316.2) and rows 0
    // to 315, the last one partly filled, about 127 km on a side.
    const int columns = int(std::ceil(std::sqrt(double(count))));
    *vertices = 0;
    for (int i = 0; i < count; ++i) {
        const double cx = 500000.0 + (i % columns) * 400.0;
        const double cy = 4200000.0 + (i / columns) * 400.0;
        // bounded(481) gives 0 to 480, so n runs from 20 to 500. closeRings then repeats the first
        // point, so a ring of n vertices stores n + 1 points, and *vertices counts those.
        const int n = 20 + int(random.bounded(481));
        OGRLinearRing ring;
        for (int v = 0; v < n; ++v) {
            // The negative angle walks the ring clockwise, the order shapefiles use for outer
            // rings.
            const double angle = -2.0 * M_PI * v / n;
            // The radius stays between 120 and 180 m, so each ring is at most 360 m across and
            // fits inside its 400 m cell without touching its neighbours.
            const double r = 120.0 + 60.0 * random.generateDouble();
            ring.addPoint(cx + r * std::cos(angle), cy + r * std::sin(angle));
        }
        ring.closeRings();
        *vertices += ring.getNumPoints();
        OGRPolygon polygon;
        polygon.addRing(&ring);
        OGRFeatureUniquePtr feature(OGRFeature::CreateFeature(layer->GetLayerDefn()));
        feature->SetGeometry(&polygon);
        feature->SetField(0, QStringLiteral("parcel %1").arg(i).toUtf8().constData());
        // Any failed write stops at once. The dataset pointer closes the file when it goes out of
        // scope, on success as well.
        if (layer->CreateFeature(feature.get()) != OGRERR_NONE)
            return false;
    }
    return true;
}

// Meandering lines of 1000 vertices, 20 m a step, side by side.
bool writeBenchLines(const QString& path, int vertices)
{
    GDALDatasetUniquePtr dataset = createBenchDataset(path);
    OGRLayer* layer = dataset ? createBenchLayer(dataset.get(), wkbLineString) : nullptr;
    if (!layer)
        return false;
    QRandomGenerator random(39);
    // One feature per started thousand vertices: 200000 gives 200 lines, and 2500 gives 3, the
    // last with 500 vertices. Each line starts 2 km north of the one before.
    for (int line = 0; line * 1000 < vertices; ++line) {
        OGRLineString string;
        double x = 500000.0, y = 4200000.0 + line * 2000.0, heading = 0.0;
        for (int v = 0; v < 1000 && line * 1000 + v < vertices; ++v) {
            string.addPoint(x, y);
            // Each step turns the heading by at most 0.2 radian either way, and the turns add up,
            // so the line wanders instead of running straight.
            heading += (random.generateDouble() - 0.5) * 0.4;
            x += 20.0 * std::cos(heading);
            y += 20.0 * std::sin(heading);
        }
        OGRFeatureUniquePtr feature(OGRFeature::CreateFeature(layer->GetLayerDefn()));
        feature->SetGeometry(&string);
        feature->SetField(0, QStringLiteral("channel %1").arg(line).toUtf8().constData());
        if (layer->CreateFeature(feature.get()) != OGRERR_NONE)
            return false;
    }
    return true;
}

// Loads one file and prints the load time. Then, for each of two views, it prints the mean rebuild
// time, the time of the first frame, the sizes drawn, and the time of evenly spaced picks.
void timeVisual(const char* what, const QString& path, XCanvas3D& canvas)
{
    QElapsedTimer timer;
    ZShapeData data;
    data.m_UsePrj = 1;
    data.m_ShowLabels = 1;
    data.m_LabelDisplay = 1;
    timer.start();
    data.LoadFromFile(path);
    std::printf("%-8s %7d records loaded in %6lld ms\n", what, data.m_RecordCount,
        static_cast<long long>(timer.elapsed()));

    VShapefile visual(nullptr, &data);
    // The centre and the longer side come from extents indices 0, 1 and 4, 5, which the code uses
    // as the two opposite corners.
    const double cx = (data.m_Extents[0] + data.m_Extents[4]) / 2.0;
    const double cy = (data.m_Extents[1] + data.m_Extents[5]) / 2.0;
    const double span = std::max(data.m_Extents[4] - data.m_Extents[0], data.m_Extents[5] - data.m_Extents[1]);
    struct View {
        const char* name;
        double scale;
    };
    // The whole view uses 0.6 of the layer's span as its scale, for example about 76 km for the
    // 127 km polygon grid. The zoomed view is fixed at 2000.
    for (const View& view : { View { "whole layer", 0.6 * span }, View { "zoomed in", 2000.0 } }) {
        canvas.jumpTo(cx, cy, view.scale);
        timer.restart();
        const int runs = 3;
        for (int i = 0; i < runs; ++i)
            visual.Rebuild(false, false);
        // Integer division of three runs, so fractions of a millisecond are dropped.
        const qint64 rebuild = timer.elapsed() / runs;
        // The visual is added only after the rebuilds are timed, so the frame time below covers
        // just the first Render.
        visual.addToRenderer(canvas.m_Renderer, false);
        timer.restart();
        canvas.m_RenderWindow->Render();
        const qint64 frame = timer.elapsed();
        // With no mapper, cells stays 0 and no pick is made.
        vtkPolyData* drawn = visual.m_Mapper ? visual.m_Mapper->GetInput() : nullptr;
        timer.restart();
        const vtkIdType cells = drawn ? drawn->GetNumberOfCells() : 0;
        // The step spreads the picks over all cells. For example, 250000 cells give a step of 250
        // and 1000 picks, and under 1000 cells every cell is picked once.
        for (vtkIdType cell = 0; cell < cells; cell += std::max<vtkIdType>(1, cells / 1000))
            visual.pickedFeatureId(nullptr, cell);
        const qint64 picks = timer.elapsed();
        std::printf("  %-12s rebuild %6lld ms, first frame %5lld ms, %7d records, %9lld points, %8lld cells, "
                    "1000 picks %lld ms\n",
            view.name, static_cast<long long>(rebuild), static_cast<long long>(frame),
            int(visual.m_RecordRanges.size()), static_cast<long long>(drawn ? drawn->GetNumberOfPoints() : 0),
            static_cast<long long>(cells), static_cast<long long>(picks));
        // Removing the visual before the next view keeps that view's addToRenderer from adding a
        // second set of actors.
        visual.removeFromRenderer(canvas.m_Renderer, false);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The default format has to be set before QApplication is constructed, or the VTK widget
    // cannot get a matching OpenGL context.
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // A missing argument takes the default, and text that is not a number becomes 0.
    const int polygons = args.value(1, QStringLiteral("100000")).toInt();
    const int lineVertices = args.value(2, QStringLiteral("200000")).toInt();
    GDALAllRegister();
    if (!initWorldMercatorSRS()) {
        std::fprintf(stderr, "no world Mercator reference\n");
        return 1;
    }
    GAppData appData;
    if (!benchFontLoaded(appData))
        return 1;
    XCanvas3D canvas;
    canvas.resize(1000, 700);
    canvas.show();
    // Processing events lets the shown canvas get its window before anything is rendered.
    QApplication::processEvents();

    // The temporary folder and both shapefiles are deleted when main returns.
    QTemporaryDir folder;
    const QString polygonFile = folder.filePath(QStringLiteral("polygons.shp"));
    const QString lineFile = folder.filePath(QStringLiteral("lines.shp"));
    qint64 vertices = 0;
    QElapsedTimer timer;
    // This time covers writing both shapefiles.
    timer.start();
    if (!writeBenchPolygons(polygonFile, polygons, &vertices) || !writeBenchLines(lineFile, lineVertices)) {
        std::fprintf(stderr, "cannot write the shapefiles\n");
        return 1;
    }
    std::printf("%d polygons of %lld vertices and %d line vertices written in %lld ms\n", polygons,
        static_cast<long long>(vertices), lineVertices, static_cast<long long>(timer.elapsed()));
    timeVisual("polygons", polygonFile, canvas);
    timeVisual("lines", lineFile, canvas);
    return 0;
}
