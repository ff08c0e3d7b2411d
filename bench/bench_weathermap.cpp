// The weather-station visual over a large collection: the time of a full build and render, of a
// rebuild per redraw, of a pick of every drawn symbol, and of a rebuild zoomed in on a picked
// station whose crowd fans out round it:
//   bench_weathermap [stations] [rebuilds]
// Run it on an X display (Xvfb with Mesa: xvfb-run -a bench_weathermap). The network lookup comes
// from the local data service; the stations are made up.
#include "BenchHome.h"
#include "BenchMap.h"
#include "BenchService.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "layers/weather/VWeatherStation.h"
#include "layers/weather/ZWeatherStation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSurfaceFormat>
#include <QVTKOpenGLNativeWidget.h>

#include <vtkActor.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkMapper.h>
#include <vtkOpenGLRenderer.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>

#include <cstdio>

namespace {

double wxMillisecondsEach(const QElapsedTimer& clock, int count)
{
    return clock.nsecsElapsed() / 1e6 / std::max(1, count);
}

void wxRebuild(VWeatherStation& visual, XCanvas3D& canvas)
{
    visual.removeFromRenderer(canvas.m_Renderer, false);
    visual.Rebuild(false, false);
    visual.addToRenderer(canvas.m_Renderer, false);
    canvas.m_RenderWindow->Render();
}

} // namespace

int main(int argc, char** argv)
{
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    BenchHome home(BenchHome::AnyPlatform);
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int count = args.size() > 1 ? args[1].toInt() : 20000;
    const int rebuilds = args.size() > 2 ? args[2].toInt() : 5;
    if (count <= 0 || rebuilds <= 0) {
        std::fprintf(stderr, "bench_weathermap: stations and rebuilds must be positive\n");
        return 2;
    }

    BenchService service("bench_weathermap");
    if (!service.start(home.filePath(QStringLiteral("data")), [](const QString&) { return true; }))
        return 1;
    // The label font lies in the data folder beside the bench's folder in the build.
    XUtility::setProgramDataFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/../data"));
    GAppData appData;
    appData.m_DatabaseName = "DemoValley";
    appData.m_UserData->m_UserID = 1;
    appData.m_UserData->m_ProjectID = 1;

    XCanvas3D canvas;
    if (!showBenchCanvas(canvas, appData))
        return 1;
    canvas.resetCamera();

    // 160 km x 120 km of stations over the demo's networks, the first ten on one spot in the middle.
    ZWeatherStation data;
    data.m_LabelDisplay = 2;
    const QStringList networks = data.m_NetworkList.m_IDs;
    if (networks.isEmpty())
        return service.fail("the network lookup came back empty");
    QRandomGenerator random(23);
    for (int i = 0; i < count; ++i) {
        WeatherStationRecord station;
        station.StationID = i + 1;
        station.StationName = QStringLiteral("Station %1").arg(i + 1);
        station.NetworkID = networks.at(int(random.bounded(networks.size()))).toInt();
        station.MapX = i < 10 ? 0.0 : random.bounded(160000.0) - 80000.0;
        station.MapY = i < 10 ? 0.0 : random.bounded(120000.0) - 60000.0;
        station.Selected = i % 50 == 0;
        data.m_Stations.insert(QString::number(station.StationID), station);
        data.m_StationIDs << QString::number(station.StationID);
    }
    VWeatherStation visual(nullptr, &data);
    canvas.jumpTo(0.0, 0.0, 60000.0);
    std::printf("%d stations, %.1f map units per pixel, drawable: %s\n", count, visual.pixelSize(),
        visual.isDrawable() ? "yes" : "no");

    QElapsedTimer clock;
    clock.start();
    wxRebuild(visual, canvas);
    std::printf("first build and frame: %lld ms, %d symbol actors, %d label actors\n",
        static_cast<long long>(clock.elapsed()), visual.m_MainProps->GetNumberOfItems(),
        visual.m_FourthProps->GetNumberOfItems());

    clock.restart();
    for (int i = 0; i < rebuilds; ++i)
        wxRebuild(visual, canvas);
    std::printf("rebuild and render, labels always: %.1f ms each\n", wxMillisecondsEach(clock, rebuilds));
    data.m_LabelDisplay = 0;
    clock.restart();
    for (int i = 0; i < rebuilds; ++i)
        wxRebuild(visual, canvas);
    std::printf("rebuild and render, labels on hover: %.1f ms each\n", wxMillisecondsEach(clock, rebuilds));

    // A pick of every symbol drawn.
    int picks = 0;
    clock.restart();
    for (vtkProp* prop : visual.m_NetworkActors) {
        auto* actor = vtkActor::SafeDownCast(prop);
        if (!actor)
            continue;
        const vtkIdType cells = vtkPolyData::SafeDownCast(actor->GetMapper()->GetInput())->GetNumberOfCells();
        for (vtkIdType cell = 0; cell < cells; ++cell, ++picks) {
            if (visual.pickedFeatureId(actor, cell).isEmpty())
                std::printf("cell %lld gave no station\n", static_cast<long long>(cell));
        }
    }
    std::printf("%d picks: %.4f ms each\n", picks, wxMillisecondsEach(clock, picks));

    // Zoomed in on the picked station of the crowd: the ten fan out round it.
    appData.m_SelectedItem = &visual;
    appData.m_SelectedFeatureID = QStringLiteral("1");
    canvas.jumpTo(0.0, 0.0, 1500.0);
    clock.restart();
    for (int i = 0; i < rebuilds; ++i)
        wxRebuild(visual, canvas);
    int moved = 0;
    for (const WeatherStationRecord& station : qAsConst(data.m_Stations))
        moved += station.DisplayX != station.MapX || station.DisplayY != station.MapY ? 1 : 0;
    std::printf("rebuild after a pick, %d stations fanned out: %.1f ms each\n", moved,
        wxMillisecondsEach(clock, rebuilds));
    appData.m_SelectedItem = nullptr;
    visual.removeFromRenderer(canvas.m_Renderer, false);
    return 0;
}
