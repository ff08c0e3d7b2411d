// Time of a full rebuild of the Piper site visual (as after every zoom) over
// a layer of many sites, without a pick and with a picked cluster of sites on
// one spot that is fanned out:
//   bench_pipermap [sites] [cluster] [rebuilds]
// Run it on an X display (Xvfb with Mesa: xvfb-run -a bench_pipermap).
#include "BenchMap.h"
#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "layers/chemistry/VPiper.h"
#include "layers/chemistry/ZPiper.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPair>
#include <QRandomGenerator>
#include <QSurfaceFormat>
#include <QVTKOpenGLNativeWidget.h>

#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkOpenGLRenderer.h>
#include <vtkPropCollection.h>

#include <cstdio>

namespace {

// Milliseconds per rebuild, then per render of the rebuilt layer.
QPair<double, double> timeRebuilds(VPiper& visual, XCanvas3D& canvas, int rebuilds)
{
    return timeBenchRebuilds(visual, canvas, rebuilds, [&visual] { visual.Rebuild(false); });
}

} // namespace

int main(int argc, char** argv)
{
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int count = args.size() > 1 ? args[1].toInt() : 20000;
    const int clusterSize = args.size() > 2 ? args[2].toInt() : 200;
    const int rebuilds = args.size() > 3 ? args[3].toInt() : 10;

    // The label font lies in the data folder beside the bench's folder in the build.
    XUtility::setProgramDataFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/../data"));
    GAppData appData;
    XCanvas3D canvas;
    if (!showBenchCanvas(canvas, appData))
        return 1;
    canvas.resetCamera();

    // 100 km x 100 km of wells and stations; the cluster sits at the centre.
    ZPiper data;
    data.m_LabelContent = 1;
    data.m_LabelDisplay = 2;
    QRandomGenerator random(17);
    for (int i = 0; i < count; ++i) {
        PiperSite site;
        site.m_Kind = i % 3 == 0 ? 1 : 0;
        site.m_ID = (site.m_Kind == 1 ? QStringLiteral("S") : QStringLiteral("W")) + QString::number(i + 1);
        const bool clustered = i < clusterSize;
        site.m_HomeX = site.m_X = clustered ? 0.0 : random.bounded(100000.0) - 50000.0;
        site.m_HomeY = site.m_Y = clustered ? 0.0 : random.bounded(100000.0) - 50000.0;
        data.m_Sites.insert(site.m_ID, site);
    }
    VPiper visual(nullptr, &data);

    canvas.jumpTo(0.0, 0.0, 40000.0);
    QPair<double, double> ms = timeRebuilds(visual, canvas, rebuilds);
    std::printf("%d sites, whole area (%.1f m a pixel): rebuild %.1f ms, render %.1f ms\n", count,
        visual.pixelScale(), ms.first, ms.second);

    // Zoomed in on the cluster, first without a pick, then with one of its
    // sites picked.
    canvas.jumpTo(0.0, 0.0, 1500.0);
    ms = timeRebuilds(visual, canvas, rebuilds);
    std::printf("zoomed in (%.1f m a pixel), no pick: rebuild %.1f ms, render %.1f ms\n", visual.pixelScale(),
        ms.first, ms.second);
    appData.m_SelectedItem = &visual;
    appData.m_SelectedFeatureID = data.m_Sites.firstKey();
    ms = timeRebuilds(visual, canvas, rebuilds);
    int spread = 0;
    for (const PiperSite& site : qAsConst(data.m_Sites))
        spread += site.m_Fanned ? 1 : 0;
    std::printf("zoomed in, cluster of %d picked (%d fanned): rebuild %.1f ms, render %.1f ms\n", clusterSize,
        spread, ms.first, ms.second);
    visual.removeFromRenderer(canvas.m_Renderer, false);
    appData.m_SelectedItem = nullptr;
    return 0;
}
