// Time of a full rebuild of the Stiff pattern visual (as after every zoom)
// over a layer of many stations with many samples each, with the whole area
// in view and zoomed in:
//   bench_stiffmap [stations] [samples per station] [rebuilds]
// Run it on an X display (Xvfb with Mesa: xvfb-run -a bench_stiffmap).
#include "BenchMap.h"
#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "layers/chemistry/VStiff.h"
#include "layers/chemistry/ZStiff.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPair>
#include <QRandomGenerator>
#include <QSurfaceFormat>
#include <QVTKOpenGLNativeWidget.h>

#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkOpenGLRenderer.h>

#include <cstdio>

namespace {

// Milliseconds per rebuild, then per render of the rebuilt layer.
QPair<double, double> timeStiffRebuilds(VStiff& visual, XCanvas3D& canvas, int rebuilds)
{
    return timeBenchRebuilds(visual, canvas, rebuilds, [&visual] { visual.Rebuild(false, true); });
}

int drawnPatterns(const ZStiff& data)
{
    int drawn = 0;
    for (const SampleResultForStiffDiagram& s : data.m_Samples)
        drawn += s.m_Drawn ? 1 : 0;
    return drawn;
}

} // namespace

int main(int argc, char** argv)
{
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int stations = args.size() > 1 ? args[1].toInt() : 5000;
    const int perStation = args.size() > 2 ? args[2].toInt() : 40;
    const int rebuilds = args.size() > 3 ? args[3].toInt() : 10;

    XUtility::setProgramDataFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/../data"));
    GAppData appData;
    XCanvas3D canvas;
    if (!showBenchCanvas(canvas, appData))
        return 1;
    canvas.resetCamera();

    // 100 km x 100 km of stations; about one sample in five fails the ion
    // balance, so the drawn sample is not always a station's first.
    ZStiff data;
    data.m_MainLabel = 1;
    data.m_SecondaryLabel = 3;
    data.m_LabelDisplay = 2;
    QRandomGenerator random(23);
    for (int station = 1; station <= stations; ++station) {
        const double x = random.bounded(100000.0) - 50000.0, y = random.bounded(100000.0) - 50000.0;
        data.m_StationIDs << QString::number(station);
        for (int k = 0; k < perStation; ++k) {
            SampleResultForStiffDiagram s;
            s.m_StationID = station;
            s.m_SampleID = station * perStation + k;
            s.m_SampleDate = 3.7e9 + k * 86400.0 * 30;
            s.m_X = x;
            s.m_Y = y;
            s.m_StationName = QStringLiteral("Well %1").arg(station);
            s.m_Calcium = random.bounded(100.0);
            s.m_Magnesium = random.bounded(40.0);
            s.m_Sodium = random.bounded(80.0);
            s.m_Potassium = random.bounded(5.0);
            s.m_Chloride = random.bounded(100.0);
            s.m_Bicarbonate = random.bounded(300.0);
            s.m_Sulfate = random.bounded(100.0);
            s.m_IonBalanceOK = random.bounded(5) != 0;
            data.m_Samples.append(s);
        }
    }
    VStiff visual(nullptr, &data);

    canvas.jumpTo(0.0, 0.0, 40000.0);
    QPair<double, double> ms = timeStiffRebuilds(visual, canvas, rebuilds);
    std::printf("%d stations x %d samples, whole area (%.1f m a pixel, %d drawn): rebuild %.1f ms, render %.1f ms\n",
        stations, perStation, VStiff::pixelAt(data.m_Layer * -20.0), drawnPatterns(data), ms.first, ms.second);
    canvas.jumpTo(0.0, 0.0, 5000.0);
    ms = timeStiffRebuilds(visual, canvas, rebuilds);
    std::printf("zoomed in (%.1f m a pixel, %d drawn): rebuild %.1f ms, render %.1f ms\n",
        VStiff::pixelAt(data.m_Layer * -20.0), drawnPatterns(data), ms.first, ms.second);
    visual.removeFromRenderer(canvas.m_Renderer, false);
    return 0;
}
