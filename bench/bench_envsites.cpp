// Times the decoding of GeoTracker cleanup-site pages: 50 pages of 1000 sites, each read record by
// record into one temporary record, converted to Mercator, tested against an area polygon and kept,
// through the paged download loop the layers use (the pages come from memory, not the service).
// Then times the build of the cleanup-site visual over those sites (every zoom rebuilds it) at a
// regional view of the whole valley and at a zoomed view of a few kilometres.
//   bench_envsites [pages] [rebuilds]
// Run it on an X display (Xvfb with Mesa: xvfb-run -a bench_envsites).
#include "BenchMap.h"
#include "app/GAppData.h"
#include "app/XUtility.h"
#include "app/ZPolygon2D.h"
#include "canvas/XCanvas3D.h"
#include "layers/envsites/EnvSiteDownload.h"
#include "layers/envsites/GTSiteRecord.h"
#include "layers/envsites/VGTSite.h"
#include "layers/envsites/ZGTSite.h"
#include "service/ServicePageReader.h"

#include <QApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QList>
#include <QSurfaceFormat>
#include <QVTKOpenGLNativeWidget.h>

#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkOpenGLRenderer.h>
#include <vtkPropCollection.h>

#include <cstdio>

namespace {

// One page of cleanup sites in the service's little-endian form.
QByteArray cleanupSitePage(int first, int count)
{
    QByteArray page;
    QDataStream out(&page, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    for (int i = first; i < first + count; ++i) {
        out << qint32(i) << qint32(i % 6) << qint32(i % 2) << -122.15 + (i % 900) * 0.001 << 38.35 + (i % 1200) * 0.001;
        out << QByteArray("  Valley   Fuel  ") + QByteArray::number(i) << QByteArray("CENTRAL VALLEY RWQCB")
            << QByteArray("T1000") + QByteArray::number(i) << QByteArray("Yuba City") << QByteArray(" 95991 ")
            << QByteArray("12  Oak  Avenue") << QByteArray("2022-01-31");
    }
    return page;
}

// Milliseconds per rebuild, then per render of the rebuilt layer.
QPair<double, double> timeSiteRebuilds(VGTSite& visual, XCanvas3D& canvas, int rebuilds)
{
    return timeBenchRebuilds(visual, canvas, rebuilds, [&visual] { visual.Rebuild(false); });
}

} // namespace

int main(int argc, char** argv)
{
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QApplication app(argc, argv);
    const int pages = argc > 1 ? QByteArray(argv[1]).toInt() : 50;
    const int rebuilds = argc > 2 ? QByteArray(argv[2]).toInt() : 10;
    const int perPage = 1000;
    QList<QByteArray> payloads;
    for (int p = 0; p < pages; ++p)
        payloads << cleanupSitePage(p * perPage, perPage);

    // A polygon around the whole valley, so that every site is tested and kept.
    ZPolygon2D area;
    area.m_Points = { ZPoint2D(-13700000, 4600000), ZPoint2D(-13400000, 4600000), ZPoint2D(-13400000, 4850000),
        ZPoint2D(-13700000, 4850000) };
    area.m_PartStarts = { 0 };

    QList<GTSiteRecord> records;
    GTSiteRecord record;
    EnvSiteDownload download(QStringLiteral("Downloading GeoTracker Site Data..."), false);
    QElapsedTimer timer;
    timer.start();
    const bool done = download.run(
        pages * perPage,
        [&](int startingRecord, int, QByteArray& payload) {
            payload = payloads.value(startingRecord / perPage);
            return true;
        },
        [&](ServicePageReader& in) {
            record.read(in);
            if (in.ok()
                && EnvSiteDownload::placeSite(record.latitude, record.longitude, area, record.mapX, record.mapY))
                records.append(record);
        });
    const qint64 elapsed = timer.elapsed();
    std::printf("%d pages of %d cleanup sites: %s, %d kept, %lld ms (%.2f us per site)\n", pages, perPage,
        done ? "done" : "failed", records.size(), static_cast<long long>(elapsed),
        1000.0 * elapsed / qMax(1, pages * perPage));
    if (!done)
        return 1;

    XUtility::setProgramDataFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/../data"));
    GAppData appData;
    XCanvas3D canvas;
    if (!showBenchCanvas(canvas, appData))
        return 1;
    canvas.resetCamera();
    ZGTSite data;
    data.records = records;
    data.displayType = 0;
    VGTSite visual(nullptr, &data);
    const double x = -13545000.0, y = 4700000.0;
    // The whole valley (about 100 km across) and a view of about 4 km with every label drawn.
    canvas.jumpTo(x, y, 60000.0);
    QPair<double, double> ms = timeSiteRebuilds(visual, canvas, rebuilds);
    std::printf("%d sites, regional view (%.1f m a pixel, %d actors): rebuild %.1f ms, render %.1f ms\n",
        int(records.size()), visual.pixelScale(), visual.symbolActorCount, ms.first, ms.second);
    data.labelMode = 2;
    const GTSiteRecord& middle = records.at(records.size() / 2);
    canvas.jumpTo(middle.mapX, middle.mapY, 2000.0);
    ms = timeSiteRebuilds(visual, canvas, rebuilds);
    std::printf("zoomed view with labels (%.1f m a pixel, %d actors, %d label actors): rebuild %.1f ms, render "
                "%.1f ms\n",
        visual.pixelScale(), visual.symbolActorCount, int(visual.m_FourthProps->GetNumberOfItems()), ms.first,
        ms.second);
    visual.removeFromRenderer(canvas.m_Renderer, false);
    return 0;
}
