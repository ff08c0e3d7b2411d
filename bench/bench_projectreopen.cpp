// Times of reopening a project: for each layer family the local data service serves through the
// test fixtures (a well collection of the demo valley's public wells, a surface-water station
// collection, a weather-station collection), a project holding one layer of that family alone, then
// one holding a layer of each. Each project is saved, closed and opened again through the File
// menu, and its reopen is timed with the data-service requests it made and the process's CPU time
// in it (the rest is the wait for the service and the map's drawing on other threads).
//   bench_projectreopen [wells]
// It shows the main window: run it under xvfb-run.
#include "BenchHome.h"

#include "support/ProjectFileCycle.h"
#include "support/WeatherTestService.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "layers/surfacewater/SWStations.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/weather/XWeatherStationItem.h"
#include "layers/wells/XStationFolder.h"
#include "shell/FileMenu.h"
#include "shell/Mainform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <sys/resource.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

double processSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Family
{
    const char* name;
    std::function<bool()> add;   // one layer of the family into the open project
};

} // namespace

int main(int argc, char** argv)
{
    BenchHome home(BenchHome::AnyPlatform);
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int wellCount = args.size() > 1 ? args[1].toInt() : 299;
    XUtility::setProgramDataFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/data"));
    // The fixtures find the service program and its demo data in the build folder above.
    if (qEnvironmentVariableIsEmpty("QUORVEL_BINARY_DIR"))
        qputenv("QUORVEL_BINARY_DIR", QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).canonicalPath().toUtf8());

    WeatherTestService service;
    QString error;
    if (!service.start(&error)) {
        std::fprintf(stderr, "bench_projectreopen: %s\n", qPrintable(error));
        return 1;
    }
    service.fillLookupLists();
    service.fillStationLists();
    const QStringList wells = service.nearbyPublicWells(wellCount);
    XStationFolder::setWellChooser([&wells](ZStationData*, QStringList* ids) {
        *ids = wells;
        return true;
    });
    const QStringList stations{ "1", "2", "3", "4", "5", "6" };
    SWStations::setStationChooser([&stations](ZSWStationData*, XSWStationItem*, QStringList* ids) {
        *ids = stations;
        return true;
    });

    auto window = std::make_unique<Mainform>();
    window->resize(1260, 1000);
    window->show();
    QApplication::processEvents();
    FileMenu& menu = *window->m_FileMenu;

    const QList<Family> families{
        { "well collection", [&service]() { return service.WellTestService::addCollection() != nullptr; } },
        { "surface-water stations", [&service, &stations]() { return service.addStations(stations) != nullptr; } },
        { "weather stations", [&service]() { return service.addCollection(QStringList{ "12", "13", "14" }) != nullptr; } },
    };
    std::printf("%d wells; reopen of a project holding:\n", wells.size());
    const auto cycle = [&](const QString& name, const QList<Family>& layers) {
        menu.closeProject();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const Family& family : layers) {
            if (!family.add()) {
                std::fprintf(stderr, "bench_projectreopen: no %s layer was made\n", family.name);
                return false;
            }
        }
        const QString path = home.filePath(QStringLiteral("reopen.quorvel"));
        QFile::remove(path);
        if (ProjectFileCycle::saveAndClose(menu, path) != 0) {
            std::fprintf(stderr, "bench_projectreopen: the project was not saved\n");
            return false;
        }
        QApplication::processEvents();
        const int requestsBefore = service.service.receivedTextCount();
        const double cpuBefore = processSeconds();
        QElapsedTimer timer;
        timer.start();
        ProjectFileCycle::reopen(menu, path);
        QApplication::processEvents();
        const qint64 elapsed = timer.elapsed();
        std::printf("  %-24s %6lld ms, %4d requests, process CPU %6.0f ms\n", qPrintable(name),
                    static_cast<long long>(elapsed), service.service.receivedTextCount() - requestsBefore,
                    (processSeconds() - cpuBefore) * 1000.0);
        return true;
    };
    // Twice over: the first round also pays what the process does once (fonts, map set-up).
    for (int round = 1; round <= 2; ++round) {
        std::printf(" round %d\n", round);
        if (!cycle(QStringLiteral("no layer"), {}))
            return 1;
        for (const Family& family : families) {
            if (!cycle(QString::fromLatin1(family.name), { family }))
                return 1;
        }
        if (!cycle(QStringLiteral("all of them"), families))
            return 1;
    }
    menu.closeProject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window.reset();
    return 0;
}
