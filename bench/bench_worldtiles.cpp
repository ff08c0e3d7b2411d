// Time and peak memory of "Zoom to World" over a web base map whose minimum
// zoom is fine:
//   bench_worldtiles [minimum zoom] [seconds]      (default 10 and 60)
// devweb serves the map's tiles on a loopback port. The canvas (1000 x 700
// pixels) first shows a valley at the map's own zoom and waits for its
// tiles; then it zooms to the world and the map updates as the base-map
// folder has it after a view change (stop loading, update), until the update
// has returned and no reply is pending. A run still busy after the given
// seconds is stopped there and reports the figures of that moment. Peak
// memory is the process's high-water mark of resident memory.
// Run it on an X display (xvfb-run -a bench_worldtiles).
#include "BenchHome.h"
#include "BenchMap.h"
#include "BenchWeb.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "layers/LayerFamilies.h"
#include "layers/basemaps/VOSM.h"
#include "layers/basemaps/ZOSM.h"
#include "service/OSMData.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSurfaceFormat>
#include <QVTKOpenGLNativeWidget.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <signal.h>
#include <thread>

namespace {
// A map that counts the tiles it is asked for (each asks for its URL first).
class CountingMap : public ZOSM
{
public:
    using ZOSM::ZOSM;
    QString tileUrl(int x, int y, int zoom) override
    {
        ++asked;
        return ZOSM::tileUrl(x, y, zoom);
    }
    std::atomic<long long> asked { 0 };
};

// A line of /proc/self/status in megabytes ("VmHWM", "VmRSS").
double statusMegabytes(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1.0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key) + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1.0;
}

void report(const char* phase, double seconds, long long asked)
{
    std::printf("%s: %.2f s, %lld tiles asked for, peak resident memory %.0f MB (now %.0f MB)\n", phase, seconds,
        asked, statusMegabytes("VmHWM"), statusMegabytes("VmRSS"));
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv)
{
    BenchHome home(BenchHome::AnyPlatform);
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QApplication app(argc, argv);
    const int minZoom = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10;
    const int seconds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 60;
    if (minZoom < 0 || minZoom > 18 || seconds <= 0) {
        std::fprintf(stderr, "bench_worldtiles: the minimum zoom lies in 0..18, the seconds above 0\n");
        return 2;
    }

    BenchWeb web;
    if (!web.start(home.filePath(QStringLiteral("web")), QString(), "bench_worldtiles"))
        return 1;
    XUtility::setProgramDataFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/../data"));
    registerLayerFamilies();
    GAppData appData;
    appData.m_NetworkOnline = true;
    XCanvas3D canvas;
    showBenchCanvas(canvas, appData);

    OSMData record;
    record.name = QStringLiteral("Street map");
    record.URL = QStringLiteral("http://%1/tiles/street/{z}/{x}/{y}.png").arg(web.host());
    record.minZoomLevel = minZoom;
    record.maxZoomLevel = 18;
    record.Layer = 1300;
    record.Opacity = 100;
    CountingMap map(record);
    map.m_ItemChecked = true;
    map.m_Drawn = true;
    VOSM visual(&map, nullptr);

    auto settle = [&map](const QElapsedTimer& clock, qint64 limitMs) {
        while (!map.m_Pending.isEmpty() && clock.elapsed() < limitMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    // A valley view at the map's own zoom, or at the minimum when that is finer.
    canvas.jumpTo(-13520000.0, 4650000.0, 15000.0);
    QElapsedTimer clock;
    clock.start();
    visual.stopLoading();
    visual.update();
    settle(clock, 60000);
    report("valley view", clock.elapsed() / 1000.0, map.asked.load());
    const long long valleyTiles = map.asked.load();

    // The world: stopped after the given seconds when it has not ended by then.
    const qint64 serverProcess = web.processId();
    const QString homePath = home.path();
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    clock.start();
    std::thread watchdog([&]() {
        std::unique_lock<std::mutex> lock(mutex);
        if (!ended.wait_for(lock, std::chrono::seconds(seconds), [&done]() { return done; })) {
            report("zoom to world, stopped", clock.elapsed() / 1000.0, map.asked.load() - valleyTiles);
            // The window is frozen in the walk: the server and the bench's
            // folder go from here, without the objects' ends.
            ::kill(pid_t(serverProcess), SIGTERM);
            QDir(homePath).removeRecursively();
            std::_Exit(3);
        }
    });
    canvas.zoomToExtent(-20000000.0, -20000000.0, 20000000.0, 20000000.0, 1);
    visual.stopLoading();
    visual.update();
    settle(clock, seconds * 1000LL);
    {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    ended.notify_one();
    watchdog.join();
    report("zoom to world", clock.elapsed() / 1000.0, map.asked.load() - valleyTiles);
    return 0;
}
