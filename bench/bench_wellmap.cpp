// Frames per second of the map canvas while panning over a well collection
// drawn by the wells visual (one textured actor per legend class), and the
// time of a full rebuild of the visual as after every zoom:
//   bench_wellmap [wells] [frames]
// Run it on an X display (Xvfb with Mesa: xvfb-run -a bench_wellmap).
#include "BenchMap.h"

#include "app/GAppData.h"
#include "canvas/XCanvas3D.h"
#include "layers/wells/VStation.h"
#include "layers/wells/ZStationData.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QRandomGenerator>
#include <QSurfaceFormat>
#include <QVTKOpenGLNativeWidget.h>

#include <vtkCamera.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkOpenGLRenderer.h>
#include <vtkPropCollection.h>

#include <cstdio>

int main(int argc, char** argv)
{
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int count = args.size() > 1 ? args[1].toInt() : 100000;
    const int frames = args.size() > 2 ? args[2].toInt() : 200;

    GAppData appData;
    // Four well status classes, each with a picture of its own.
    fillBenchClasses(appData.m_DBWellStatusList, QStringLiteral("Class"));

    XCanvas3D canvas;
    if (!showBenchCanvas(canvas, appData))
        return 1;
    canvas.resetCamera();
    canvas.jumpTo(0.0, 0.0, 90000.0);

    // 200 km x 200 km of wells.
    ZStationData data;
    data.m_LabelDisplay = 3;
    QRandomGenerator random(11);
    for (int i = 0; i < count; ++i) {
        WellData well;
        well.WellID = i + 1;
        well.MapX = random.bounded(200000.0) - 100000.0;
        well.MapY = random.bounded(200000.0) - 100000.0;
        well.WellStatusID = 1 + random.bounded(4);
        well.Displayed = true;
        data.m_Wells.insert(QString::number(well.WellID), well);
    }
    VStation visual(nullptr, &data);

    QElapsedTimer clock;
    clock.start();
    visual.Rebuild(false, false);
    visual.addToRenderer(canvas.m_Renderer, false);
    canvas.m_RenderWindow->Render();
    std::printf("%d wells built into %d actors, first frame in %lld ms\n", count,
        visual.m_MainProps->GetNumberOfItems(), static_cast<long long>(clock.elapsed()));

    clock.restart();
    const int rebuilds = 5;
    for (int i = 0; i < rebuilds; ++i) {
        visual.removeFromRenderer(canvas.m_Renderer, false);
        visual.Rebuild(false, false);
        visual.addToRenderer(canvas.m_Renderer, false);
        canvas.m_RenderWindow->Render();
    }
    std::printf("rebuild and render: %.1f ms each\n", clock.nsecsElapsed() / 1e6 / rebuilds);

    // Pan 2 pixels a frame, to the east and back.
    const double step = 2.0 * canvas.worldUnitsPerPixel(0.0);
    clock.restart();
    for (int i = 0; i < frames; ++i) {
        const double x = (i < frames / 2 ? i : frames - i) * step;
        vtkCamera* camera = canvas.m_Camera;
        double p[3];
        camera->GetPosition(p);
        camera->SetFocalPoint(x, 0.0, 0.0);
        camera->SetPosition(x, 0.0, p[2]);
        canvas.m_RenderWindow->Render();
    }
    const double seconds = clock.nsecsElapsed() / 1e9;
    std::printf("panning: %d frames in %.3f s, %.1f frames per second\n", frames, seconds, frames / seconds);
    visual.removeFromRenderer(canvas.m_Renderer, false);
    return 0;
}
