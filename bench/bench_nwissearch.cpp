// Times the NWIS site search over many strips of dense answers:
//   bench_nwissearch [strips] [sites per strip]      (default 40 and 1250)
// Writes devweb's demo data, serves them on a loopback port with the fault
// "dense" for every strip, and applies the search of the NWIS site dialog
// over a saved view one degree high and just under strips degrees wide: the
// time from "Apply Filters" to the last row of the found sites.
#include "BenchHome.h"
#include "BenchPrompts.h"
#include "BenchViews.h"
#include "BenchWeb.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "framework/XFolder.h"
#include "layers/nwis/NWISDialog.h"
#include "layers/nwis/ZNWISWellData.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QTreeWidget>

#include <cstdio>

int main(int argc, char** argv)
{
    BenchHome home(BenchHome::Offscreen);
    QApplication app(argc, argv);
    const int strips = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 40;
    const int perStrip = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1250;
    if (strips <= 0 || perStrip <= 0) {
        std::fprintf(stderr, "bench_nwissearch: strips and sites per strip must be positive\n");
        return 2;
    }

    BenchWeb web;
    if (!web.start(home.filePath(QStringLiteral("web")),
            QStringLiteral("/nwis/site/ dense %1 %2\n").arg(strips).arg(perStrip), "bench_nwissearch"))
        return 1;

    GAppData appData;
    BenchPrompts prompts;
    XPrompt::setHandler(&prompts);
    QTreeWidget tree;
    auto* views = new XFolder(&tree, QStringLiteral("Views"));
    appData.m_ViewFolder = views;

    ZNWISWellData layer;
    // Just under the width that makes the strip count, so that no rounding
    // of the box adds a strip.
    layer.m_FilterOptions.m_AreaName = addBenchBoxView(views, 38.0, -140.0, 39.0, -140.0 + (strips - 0.5));
    layer.m_FilterOptions.m_AreaActive = true;
    layer.m_FilterOptions.m_AutoApply = 0;
    NWISDialog dialog(&layer);
    QSettings endpoint(home.filePath(QStringLiteral("endpoint.ini")), QSettings::IniFormat);
    endpoint.setValue(QStringLiteral("NWIS/Scheme"), QStringLiteral("http"));
    endpoint.setValue(QStringLiteral("NWIS/ServicesHost"), web.host());
    dialog.setEndpoint(WebServiceEndpoint(endpoint, QStringLiteral("NWIS"), QStringLiteral("http"), QString(), QString()));
    dialog.initialize();

    QElapsedTimer timer;
    timer.start();
    dialog.applyFiltersClicked();
    while (!dialog.searchStopped() && timer.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const double seconds = timer.elapsed() / 1000.0;
    const int rows = dialog.table_filteredWells->rowCount();
    std::printf("%d strips x %d sites: %d rows in \"Filtered Sites\" in %.2f s (%.0f rows/s)\n", strips, perStrip, rows,
        seconds, rows / seconds);
    XPrompt::setHandler(nullptr);
    return rows == qMin(strips * perStrip, 50000) ? 0 : 1;
}
