// Times "Select All Wells" on a collection of the demo's public wells with the groundwater-level viewer
// open, each well's levels downloaded from the local data service as the selection adds it:
//   bench_bulkselection [rounds]          (default 3)
// Each round takes two turns, in alternating order. "One trim" is the selection as the program makes
// it: one operation, whose end gives the memory it freed back once. "A trim per well" adds the same
// wells to the viewer one by one, each as an operation of its own with the events run between them,
// so that every download's memory goes back on its own, as every download asked for before. Between
// turns the wells are deselected and their series dropped from the collection and the cache file, so
// that both turns download the same series. Each turn prints its time, its trims and the resident
// memory after it (VmRSS).
#include "BenchHome.h"

#include "support/SqliteFile.h"
#include "support/WellTestService.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "framework/XFolder.h"
#include "layers/wellcharts/XWLViewerDialog.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"
#include "platform/HeapRetention.h"
#include "service/DBGWLElevationData.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTreeWidget>

#include <cstdio>
#include <functional>

namespace {

struct Turn {
    double seconds = 0.0;
    int trims = 0;
    double residentMB = 0.0;
};

int trims = 0;

// The collection's wells unselected and out of the viewer, their series neither held nor cached.
void forgetSelection(XStationItem& item, GAppData& app)
{
    item.DeselectAll();
    ZStationData& data = *item.m_CollectionData;
    for (const QString& id : qAsConst(data.m_WellIDs)) {
        delete data.m_LevelCache.take(ZStationData::wellKey(id));
        app.m_Cache->deleteKeysContaining(QStringLiteral("GWL"), QStringLiteral("DBGWLElevationData_") + id);
    }
    QApplication::processEvents();
}

Turn timed(const std::function<void()>& selection)
{
    trims = 0;
    QElapsedTimer clock;
    clock.start();
    selection();
    QApplication::processEvents();
    Turn turn;
    turn.seconds = clock.nsecsElapsed() / 1e9;
    turn.trims = trims;
    turn.residentMB = BenchHome::memoryMB("VmRSS");
    return turn;
}

} // namespace

int main(int argc, char** argv)
{
    BenchHome home(BenchHome::Offscreen);
    QApplication application(argc, argv);
    const int rounds = application.arguments().size() > 1 ? application.arguments().at(1).toInt() : 3;
    if (qEnvironmentVariableIsEmpty("QUORVEL_BINARY_DIR"))
        qputenv("QUORVEL_BINARY_DIR",
            QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).canonicalPath().toUtf8());

    WellTestService service;
    QString error;
    if (!service.start(&error)) {
        std::fprintf(stderr, "bench_bulkselection: %s\n", qPrintable(error));
        return 1;
    }
    service.signInDemo();
    service.fillLookupLists();
    GAppData& app = *service.app;
    const QStringList ids = SqliteFile::rows(service.valley(),
        QStringLiteral("select w.WellID from Well w join WellSite ws on ws.WellSiteID = w.WellSiteID"
                       " where ws.AccessModeID = 1 order by w.WellID"));
    ZStationData loader;
    if (ids.isEmpty() || !loader.LoadStationData(ids)) {
        std::fprintf(stderr, "bench_bulkselection: the demo wells could not be loaded\n");
        return 1;
    }

    QTreeWidget tree;
    auto* folder = new XFolder(&tree, QStringLiteral("Wells"));
    auto* item = new XStationItem(folder, QStringLiteral("bench"));
    auto* data = new ZStationData;
    item->m_CollectionData = data;
    item->m_Data = data;
    data->m_Wells = loader.m_Wells;
    for (WellData& well : data->m_Wells) {
        well.Displayed = true;
        well.Selected = false;
        well.GWLShown = 1;
    }
    data->m_WellIDs = ids;
    item->DisplayWaterLevel();
    XWLViewerDialog* viewer = item->m_WLViewer;
    if (!viewer) {
        std::fprintf(stderr, "bench_bulkselection: the level viewer did not open\n");
        return 1;
    }
    HeapRetention::setTrimObserver([] { ++trims; });

    const auto oneTrim = [&]() { item->SelectAll(); };
    const auto trimPerWell = [&]() {
        for (const QString& id : ids) {
            data->m_Wells[ZStationData::wellKey(id)].Selected = true;
            viewer->AddWell(id);
            QApplication::processEvents();
        }
    };

    std::printf("%d public demo wells, level viewer open; each turn downloads every well's levels\n",
        int(ids.size()));
    std::printf("round  turn              time (s)  trims  resident after (MB)\n");
    for (int round = 1; round <= rounds; ++round) {
        const bool oneFirst = round % 2 == 1;
        for (int t = 0; t < 2; ++t) {
            const bool one = (t == 0) == oneFirst;
            forgetSelection(*item, app);
            const Turn turn = timed(one ? std::function<void()>(oneTrim) : std::function<void()>(trimPerWell));
            std::printf("%5d  %-16s  %8.2f  %5d  %8.0f\n", round, one ? "one trim" : "a trim per well", turn.seconds,
                turn.trims, turn.residentMB);
        }
    }
    HeapRetention::setTrimObserver({});
    delete item;
    return 0;
}
