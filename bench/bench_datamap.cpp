// Times the rebuild of the data-map visual over 50,000 sites in six classes with every label drawn
// ("Always"): all sites in one view of about 100 km (about 86 m a pixel, so below the cut-off), and
// a view of a few kilometres where most sites lie outside. Then the render of the rebuilt layer.
//   bench_datamap [sites] [rebuilds]
// Run it on an X display (Xvfb with Mesa: xvfb-run -a bench_datamap).
#include "BenchMap.h"
#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "layers/grids/VDM.h"
#include "layers/grids/ZDM.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSurfaceFormat>
#include <QVTKOpenGLNativeWidget.h>

#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkOpenGLRenderer.h>
#include <vtkPropCollection.h>

#include <cstdio>

namespace {

// Milliseconds per rebuild, then per render of the rebuilt layer.
QPair<double, double> timeDataMapRebuilds(VDM& visual, XCanvas3D& canvas, int rebuilds)
{
    return timeBenchRebuilds(visual, canvas, rebuilds, [&visual] { visual.Rebuild(false, true); });
}

int drawnSites(const ZDM& data)
{
    int drawn = 0;
    for (const DataMappingRecord& record : data.m_Records)
        drawn += record.m_Drawn ? 1 : 0;
    return drawn;
}

} // namespace

int main(int argc, char** argv)
{
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QApplication app(argc, argv);
    const int sites = argc > 1 ? QByteArray(argv[1]).toInt() : 50000;
    const int rebuilds = argc > 2 ? QByteArray(argv[2]).toInt() : 5;

    XUtility::setProgramDataFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/../data"));
    GAppData appData;
    XCanvas3D canvas;
    if (!showBenchCanvas(canvas, appData))
        return 1;
    canvas.resetCamera();

    // Sites on a 250 x 200 grid over about 100 x 60 km, values 0 to 100 in six classes.
    const double x0 = -13595000.0, y0 = 4670000.0;
    ZDM data;
    data.m_Records.reserve(sites);
    for (int i = 0; i < sites; ++i) {
        DataMappingRecord record;
        record.m_ID = 1000 + i;
        record.m_IDText = QString::number(record.m_ID);
        record.m_X = x0 + (i % 250) * 400.0;
        record.m_Y = y0 + (i / 250) * 300.0;
        record.m_Average = record.m_MinValue = record.m_MaxValue = (i * 37 % 1000) / 10.0;
        data.m_Records.append(record);
    }
    data.m_SpanClasses.m_MinValue = 0.0;
    data.m_SpanClasses.m_MaxValue = 100.0;
    data.m_SpanClasses.m_Logarithmic = false;
    data.m_SpanClasses.setRampClasses();
    data.m_LabelType = 2;
    data.m_LabelMode = 2;
    VDM visual(nullptr, &data);

    const double cx = x0 + 50000.0, cy = y0 + 30000.0;
    canvas.jumpTo(cx, cy, 30000.0);
    QPair<double, double> ms = timeDataMapRebuilds(visual, canvas, rebuilds);
    std::printf("%d sites, all in view (%.1f m a pixel, %d drawn): rebuild %.1f ms, render %.1f ms\n", sites,
        canvas.worldUnitsPerPixel(-20000.0), drawnSites(data), ms.first, ms.second);
    canvas.jumpTo(cx, cy, 2000.0);
    ms = timeDataMapRebuilds(visual, canvas, rebuilds);
    std::printf("zoomed view (%.1f m a pixel, %d drawn): rebuild %.1f ms, render %.1f ms\n",
        canvas.worldUnitsPerPixel(-20000.0), drawnSites(data), ms.first, ms.second);
    visual.removeFromRenderer(canvas.m_Renderer, false);
    return 0;
}
