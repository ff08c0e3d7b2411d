// The station visual over a collection as large as the selection dialog allows: the time of a
// full build and render, of a pick of every drawn symbol, and of a rebuild zoomed in on a picked
// station whose crowd is spread round it:
//   bench_stationmap [stations] [rebuilds]
// Run it on an X display (Xvfb with Mesa: xvfb-run -a bench_stationmap).
#include "BenchMap.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "layers/surfacewater/VSWStation.h"
#include "layers/surfacewater/ZSWStationData.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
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

double millisecondsEach(const QElapsedTimer& clock, int count)
{
    return clock.nsecsElapsed() / 1e6 / std::max(1, count);
}

} // namespace

int main(int argc, char** argv)
{
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int count = args.size() > 1 ? args[1].toInt() : 20000;
    const int rebuilds = args.size() > 2 ? args[2].toInt() : 5;

    // The label font lies in the data folder beside the bench's folder in the build.
    XUtility::setProgramDataFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/../data"));
    GAppData appData;
    // Four station types, each with a picture of its own.
    fillBenchClasses(appData.m_DBStationTypeList, QStringLiteral("Type"));

    XCanvas3D canvas;
    if (!showBenchCanvas(canvas, appData))
        return 1;
    canvas.resetCamera();
    canvas.jumpTo(0.0, 0.0, 45000.0);

    // 120 km x 90 km of stations, the first ten on one spot in the middle, each linked to the
    // next one downstream.
    ZSWStationData data;
    data.m_LabelDisplay = 1;
    QRandomGenerator random(17);
    for (int i = 0; i < count; ++i) {
        SWStationData station;
        station.SWStationID = i + 1;
        station.Name = QStringLiteral("Station %1").arg(i + 1);
        station.MapX = station.OriginalMapX = i < 10 ? 0.0 : random.bounded(120000.0) - 60000.0;
        station.MapY = station.OriginalMapY = i < 10 ? 0.0 : random.bounded(90000.0) - 45000.0;
        station.StationTypeID = 1 + random.bounded(4);
        station.Displayed = true;
        station.NumberOfDocuments = random.bounded(3);
        station.NumberOfPhotos = random.bounded(2);
        data.m_Stations.insert(QString::number(station.SWStationID), station);
        data.m_StationIDs << QString::number(station.SWStationID);
        if (i + 1 < count)
            data.m_FlowNetwork.append(qMakePair(i + 1, i + 2));
    }
    for (int code = 1; code <= 4; ++code)
        data.m_StationTypeVisible.insert(code, 1);
    VSWStation visual(nullptr, &data);

    QElapsedTimer clock;
    clock.start();
    visual.Rebuild(false, false);
    visual.addToRenderer(canvas.m_Renderer, false);
    canvas.m_RenderWindow->Render();
    std::printf("%d stations built into %d actors, first frame in %lld ms\n", count,
        visual.m_MainProps->GetNumberOfItems(), static_cast<long long>(clock.elapsed()));

    clock.restart();
    for (int i = 0; i < rebuilds; ++i) {
        visual.removeFromRenderer(canvas.m_Renderer, false);
        visual.Rebuild(false, false);
        visual.addToRenderer(canvas.m_Renderer, false);
        canvas.m_RenderWindow->Render();
    }
    std::printf("rebuild and render: %.1f ms each\n", millisecondsEach(clock, rebuilds));

    // A pick of every symbol drawn.
    int picks = 0;
    clock.restart();
    for (auto it = visual.m_GroupProps.cbegin(); it != visual.m_GroupProps.cend(); ++it) {
        auto* actor = vtkActor::SafeDownCast(it.value());
        const vtkIdType cells = vtkPolyData::SafeDownCast(actor->GetMapper()->GetInput())->GetNumberOfCells();
        for (vtkIdType cell = 0; cell < cells; ++cell, ++picks) {
            if (visual.pickedFeatureId(actor, cell).isEmpty())
                std::printf("cell %lld of group %d gave no station\n", static_cast<long long>(cell), it.key());
        }
    }
    std::printf("%d picks: %.4f ms each\n", picks, millisecondsEach(clock, picks));

    // Zoomed in on the picked station of the crowd: the ten are spread round it.
    appData.m_SelectedItem = &visual;
    appData.m_SelectedFeatureID = QStringLiteral("1");
    canvas.jumpTo(0.0, 0.0, 1500.0);
    clock.restart();
    for (int i = 0; i < rebuilds; ++i) {
        visual.removeFromRenderer(canvas.m_Renderer, false);
        visual.Rebuild(false, false);
        visual.addToRenderer(canvas.m_Renderer, false);
        canvas.m_RenderWindow->Render();
    }
    int spread = 0;
    for (const SWStationData& station : qAsConst(data.m_Stations))
        spread += station.Spread ? 1 : 0;
    std::printf("rebuild after a pick, %d stations spread: %.1f ms each\n", spread, millisecondsEach(clock, rebuilds));
    appData.m_SelectedItem = nullptr;
    visual.removeFromRenderer(canvas.m_Renderer, false);
    return 0;
}
