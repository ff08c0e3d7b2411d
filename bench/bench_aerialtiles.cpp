// Time of the aerial-photo visual's view update over a large tile pyramid:
// a mosaic of nine levels (1 398 096 tile numbers) in map coordinates, the
// view at its finest level, first loading the tiles of the view, then after
// a pan by half a view (new tiles requested, the old ones pruned):
//   bench_aerialtiles [updates]
// Run it on an X display (Xvfb with Mesa: xvfb-run -a bench_aerialtiles).
#include "BenchMap.h"
#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "layers/LayerFamilies.h"
#include "layers/basemaps/VTiledMap.h"
#include "layers/basemaps/ZMapTile.h"
#include "layers/basemaps/ZTiledMapData.h"
#include "service/AerialPhotoData.h"
#include "service/CoordinateSystemRecord.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QSurfaceFormat>
#include <QVTKOpenGLNativeWidget.h>

#include <vtkOpenGLRenderer.h>
#include <vtkGenericOpenGLRenderWindow.h>

#include <cstdio>

namespace {
// A visual whose tiles are made on the spot instead of being fetched.
class BenchTiledMap : public VTiledMap
{
public:
    BenchTiledMap(ZTiledMapData* data, const QImage& picture)
        : VTiledMap(data)
        , m_Picture(picture)
    {
    }
    void RequestTile(int tileNumber, int level) override
    {
        auto* tile = new ZMapTile(Data, tileNumber, level);
        ZTiledMapData::fillTileImage(m_Picture, tile);
        Data->addTile(tile);
        ++requested;
        CreateVObject(tileNumber);
    }
    int requested = 0;

private:
    QImage m_Picture;
};

double timeUpdate(BenchTiledMap& visual)
{
    QElapsedTimer clock;
    clock.start();
    visual.UpdateView();
    return clock.nsecsElapsed() / 1e6;
}
} // namespace

int main(int argc, char** argv)
{
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int updates = args.size() > 1 ? args[1].toInt() : 5;

    XUtility::setProgramDataFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/../data"));
    registerLayerFamilies();
    GAppData appData;
    auto* system = new CoordinateSystemRecord;
    system->CoordinateSystemId = 4;
    system->ProjectionID = 4;
    appData.m_DBCoordinateSystemTable.m_CoordinateSystems.append(system);
    XCanvas3D canvas;
    if (!showBenchCanvas(canvas, appData))
        return 1;
    canvas.resetCamera();

    // 100 km square; level 8 has 1024 x 1024 tiles of about 98 m.
    AerialPhotoData photo;
    photo.Name = QStringLiteral("Bench mosaic");
    photo.CoordinateSystemId = 4;
    photo.XLL = 0.0;
    photo.YLL = 0.0;
    photo.XUR = 100000.0;
    photo.YUR = 100000.0;
    photo.Layer = 1000;
    photo.IsBackground = 0;
    photo.NumberOfResolutionLevels = 9;
    photo.ComputeResolutionLevels();
    ZTiledMapData data(&photo);
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::darkGreen);
    BenchTiledMap visual(&data, picture);
    visual.addToRenderer(canvas.m_Renderer, false);

    canvas.jumpTo(50000.0, 50000.0, 150.0);
    std::printf("%d tile numbers, level for the view %d\n", photo.LevelOffsets.last(), photo.SelectResolutionLevel());
    double first = timeUpdate(visual);
    std::printf("first view: %.1f ms, %d tiles requested, %d shown\n", first, visual.requested,
        int(visual.ShownTiles.size()));
    double panned = 0.0;
    double unchanged = 0.0;
    for (int i = 0; i < updates; ++i) {
        canvas.jumpTo(50000.0 + (i + 1) * 150.0, 50000.0, 150.0);
        panned += timeUpdate(visual);
        unchanged += timeUpdate(visual);
    }
    std::printf("after a pan: %.1f ms per update (%d tiles shown); same view again: %.1f ms\n", panned / updates,
        int(visual.ShownTiles.size()), unchanged / updates);
    // Each update renders once, and each new tile once more: the share of
    // the map's rendering in the times above.
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < updates; ++i)
        canvas.m_RenderWindow->Render();
    std::printf("one render of the map: %.1f ms\n", clock.nsecsElapsed() / 1e6 / updates);
    visual.removeFromRenderer(canvas.m_Renderer, false);
    return 0;
}
