// Times of the groundwater-level viewer over many wells with long daily series, held in the
// collection's level cache (no data service): opening, a full replot, a pick, a change of the time
// period and opening again after closing, each with the main thread's CPU time (what the viewer
// itself costs, less sensitive than the elapsed time to a loaded machine) and the page faults it
// took (the first opening maps the curves' memory in; the second reuses it). Last, the viewer is
// closed and the collection with its series removed, and the resident memory (VmRSS) before the
// series existed, at its peak (VmHWM) and after each release is printed.
//   bench_levelviewer [wells] [years]
// It runs on the offscreen platform unless another is named.
#include "BenchHome.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "layers/wellcharts/XWLViewerDialog.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"
#include "service/DBGWLElevationData.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <sys/resource.h>

#include <cstdio>
#include <ctime>
#include <memory>

int main(int argc, char** argv)
{
    BenchHome home(BenchHome::Offscreen);
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int wells = args.size() > 1 ? args[1].toInt() : 500;
    const int years = args.size() > 2 ? args[2].toInt() : 20;

    GAppData appData;
    if (!appData.m_UserData)
        appData.m_UserData = new UserData;
    g_CurrentUser = appData.m_UserData;
    g_CurrentUser->m_RoleIDs = { 14, 15, 16 };
    g_CurrentUser->m_UnitSystemID = 1;

    const double residentBefore = BenchHome::memoryMB("VmRSS");
    auto* item = new XStationItem(nullptr, QStringLiteral("bench"));
    auto* data = new ZStationData;
    item->m_CollectionData = data;
    item->m_Data = data;

    // Daily levels from 2000 on, in milliseconds since 1900-01-01 00:00.
    const double startMs = 3155673600.0 * 1000.0;
    const int days = years * 365;
    QRandomGenerator random(46);
    int recordID = 1;
    for (int w = 1; w <= wells; ++w) {
        const QString id = QString::number(w);
        WellData well;
        well.WellID = w;
        well.Selected = well.Displayed = true;
        well.GWLShown = 1;
        well.GSElevation = 200.0;
        data->m_Wells.insert(id, well);
        auto* series = new DBGWLElevationData(w, 85);
        series->m_Records.reserve(days);
        double level = 100.0 + random.bounded(50.0);
        for (int d = 0; d < days; ++d) {
            auto* record = new GWLElevationRecord;
            record->GroundwaterElevationID = recordID++;
            record->MeasurementDateTime = startMs + d * 86400000.0;
            level += random.bounded(1.0) - 0.5;
            record->GWLElevation = level;
            record->WellActivityID = 1;
            series->m_Records << record;
        }
        data->m_LevelCache.insert(id, series);
    }
    data->m_WellIDs = data->m_Wells.keys();

    // Each step's time, its main-thread CPU time and the page faults in it: a step that touches fresh
    // memory (the first curves of a process) pays the system for every page it maps in.
    QElapsedTimer timer;
    long faults = 0;
    long long cpuMs = 0;
    const auto pageFaults = []() {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_minflt + usage.ru_majflt;
    };
    const auto threadCpuMs = []() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    };
    const auto restart = [&]() {
        const long now = pageFaults();
        const long long cpu = threadCpuMs();
        std::printf(" %lld ms, main thread CPU %lld ms (%ld page faults)\n", static_cast<long long>(timer.restart()),
                    cpu - cpuMs, now - faults);
        faults = now;
        cpuMs = cpu;
    };
    faults = pageFaults();
    cpuMs = threadCpuMs();
    timer.start();
    auto viewer = std::make_unique<XWLViewerDialog>(nullptr, item, Qt::WindowFlags());
    viewer->resize(1200, 800);
    viewer->show();
    QApplication::processEvents();
    std::printf("open %d wells x %d days:", wells, days);
    restart();

    viewer->RemoveAllCurves();
    viewer->PlotCheckedWells(true);
    viewer->UpdateChart();
    QApplication::processEvents();
    std::printf("full replot:");
    restart();

    viewer->WellPickedSlot(wells / 2, -1);
    QApplication::processEvents();
    std::printf("pick:");
    restart();

    viewer->TimePeriodChanged();
    QApplication::processEvents();
    std::printf("time-period change:");
    restart();

    // Closed and opened again: the memory of the first viewer serves the second.
    viewer.reset();
    QApplication::processEvents();
    timer.restart();
    faults = pageFaults();
    cpuMs = threadCpuMs();
    viewer = std::make_unique<XWLViewerDialog>(nullptr, item, Qt::WindowFlags());
    viewer->resize(1200, 800);
    viewer->show();
    QApplication::processEvents();
    std::printf("open again:");
    restart();

    viewer.reset();
    QApplication::processEvents();
    const double residentPeak = BenchHome::memoryMB("VmHWM");
    const double residentClosed = BenchHome::memoryMB("VmRSS");
    delete item;
    QApplication::processEvents();
    const double residentRemoved = BenchHome::memoryMB("VmRSS");
    std::printf("resident memory: before the series %.0f MB, peak %.0f MB, viewer closed %.0f MB,"
                " collection removed %.0f MB (%+.0f MB)\n",
                residentBefore, residentPeak, residentClosed, residentRemoved, residentRemoved - residentBefore);
    return 0;
}
