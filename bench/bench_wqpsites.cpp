// The map visual of a Water Quality Portal site collection of 50,000 sites
// (icons, labels and selection squares one actor each, the fan round the
// picked site): the first build, then rebuilds after zooming out (with and
// without labels) and in.
//   bench_wqpsites [sites]
// Run it on an X display (Xvfb with Mesa: xvfb-run -a bench_wqpsites).
#include "BenchMap.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "layers/LayerFamilies.h"
#include "layers/wqp/NWQMCLookup.h"
#include "layers/wqp/VNWQMC.h"
#include "layers/wqp/ZNWQMCData.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSurfaceFormat>
#include <QVTKOpenGLNativeWidget.h>

#include <vtkPropCollection.h>

#include <cstdio>

int main(int argc, char** argv)
{
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int count = args.size() > 1 ? args[1].toInt() : 50000;

    XUtility::setProgramDataFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/../data"));
    registerLayerFamilies();
    GAppData appData;
    const QStringList types { "Well", "Stream", "Lake", "Spring", "Estuary", "All others" };
    appData.m_NWQMCLookup->m_SiteTypes = types;
    appData.m_NWQMCLookup->assignSiteTypeColors();
    XCanvas3D canvas;
    if (!showBenchCanvas(canvas, appData))
        return 1;

    // Sites on a 250-wide grid 40 m apart, every tenth row doubled onto its neighbour, every
    // hundredth site selected, the types in turn, all labelled.
    ZNWQMCData data;
    data.m_SiteTypeVisible = QList<bool>() << true << true << true << true << true << true;
    for (int i = 0; i < count; ++i) {
        NWQMCSite site;
        site.m_SiteID = QStringLiteral("USGS-3800%1").arg(i, 6, 10, QLatin1Char('0'));
        site.m_SiteName = QStringLiteral("Monitoring site %1").arg(i + 1);
        site.m_SiteType = types.at(i % 5);
        site.m_Position[0] = (i % 250) * 40.0 + ((i / 250) % 10 == 0 ? 3.0 : 0.0);
        site.m_Position[1] = (i / 250) * 40.0;
        site.m_Selected = i % 100 == 0;
        data.m_Sites.insert(site.m_SiteID, site);
    }
    data.m_LabelMode = 2;
    VNWQMC visual(nullptr, &data);
    appData.m_SelectedItem = &visual;
    appData.m_SelectedFeatureID = data.m_Sites.keys().at(count / 2);

    const double middleY = (count / 250) * 20.0;
    canvas.jumpTo(5000.0, middleY, 3000.0);
    QElapsedTimer clock;
    clock.start();
    visual.Build();
    visual.addToRenderer(canvas.m_Renderer, false);
    const double built = clock.nsecsElapsed() / 1e6;
    clock.start();
    canvas.m_RenderWindow->Render();
    std::printf("%d WQP sites, first build %.1f ms, render %.1f ms\n", count, built, clock.nsecsElapsed() / 1e6);

    const struct
    {
        const char* name;
        double scale;
        int labelMode;
    } zooms[] = { { "all in view, labelled", middleY * 1.2 + 6000.0, 2 },
        { "all in view, labels on mouse-over", middleY * 1.2 + 6000.0, 0 }, { "zoomed in, fanned", 300.0, 2 } };
    for (const auto& zoom : zooms) {
        data.m_LabelMode = zoom.labelMode;
        canvas.jumpTo(5000.0, middleY, zoom.scale);
        const QPair<double, double> times
            = timeBenchRebuilds(visual, canvas, 10, [&visual]() { visual.Rebuild(false, false); });
        // The visual's own share: the rebuild alone, off the map.
        visual.removeFromRenderer(canvas.m_Renderer, false);
        clock.start();
        for (int i = 0; i < 10; ++i)
            visual.Rebuild(false, false);
        const double own = clock.nsecsElapsed() / 1e6 / 10;
        visual.addToRenderer(canvas.m_Renderer, false);
        std::printf("after a zoom, %s (%.2f m a pixel, %d actors): rebuild %.1f ms (%.1f ms of it the visual's "
                    "own), render %.1f ms\n",
            zoom.name, visual.pixelScale(),
            int(visual.m_MainProps->GetNumberOfItems() + visual.m_FourthProps->GetNumberOfItems()
                + visual.m_OverlayProps->GetNumberOfItems()),
            times.first, own, times.second);
    }
    visual.removeFromRenderer(canvas.m_Renderer, false);
    appData.m_SelectedItem = nullptr;
    return 0;
}
