// Times the station selection of many matching stations:
//   bench_stationquery [stations]          (default 25000)
// Writes the demo data with the local data service (devservice, built beside this program), adds that
// many public stations named "Bench-<id>", serves them on a loopback port and applies the station-name
// filter "Bench-*" in the station selection dialog: one count, then pages of 1000 rows up to the cap of
// 20000 stations shown.
#include "BenchHome.h"
#include "BenchPrompts.h"
#include "BenchService.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "layers/surfacewater/SWStations.h"
#include "layers/surfacewater/ZSWStationData.h"

#include <QApplication>
#include <QElapsedTimer>

#include <sqlite3.h>

#include <cstdio>

namespace {

// Public stations spread over the valley, inserted by one statement.
bool addBenchStations(const QString& database, int stations)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(database.toUtf8().constData(), &db) != SQLITE_OK) {
        std::fprintf(stderr, "bench_stationquery: cannot open the demo database\n");
        return false;
    }
    const QByteArray sql = QStringLiteral(
        "INSERT INTO SWStation (SWStationID, Name, CoordinateSystemID, StationGroupID, StationTypeID, longitude,"
        " latitude, CountyID, AccessModeID) WITH RECURSIVE n(i) AS (SELECT 100001 UNION ALL SELECT i + 1 FROM n"
        " WHERE i < %1) SELECT i, 'Bench-' || i, 5, 1 + i % 3, 1 + i % 3, -122.1 + 0.8 * (i % 997) / 997.0,"
        " 38.4 + 1.1 * (i % 1009) / 1009.0, 6, 1 FROM n;").arg(100000 + stations).toUtf8();
    const bool ok = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok)
        std::fprintf(stderr, "bench_stationquery: cannot write the bench stations: %s\n", sqlite3_errmsg(db));
    sqlite3_close(db);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    BenchHome home(BenchHome::Offscreen);
    QApplication app(argc, argv);
    const int stations = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 25000;
    if (stations <= 0) {
        std::fprintf(stderr, "bench_stationquery: the number of stations must be positive\n");
        return 2;
    }

    QElapsedTimer timer;
    timer.start();
    BenchService service("bench_stationquery");
    if (!service.start(home.filePath(QStringLiteral("data")),
                       [stations](const QString& database) { return addBenchStations(database, stations); }))
        return 1;
    std::printf("Demo data with %d more stations written and served in %.1f s\n", stations,
                timer.elapsed() / 1000.0);
    GAppData appData;
    appData.m_DatabaseName = "DemoValley";
    BenchPrompts prompts;
    XPrompt::setHandler(&prompts);

    ZSWStationData collection;
    collection.m_FiltrationOptions.m_AutoApply = 0;
    collection.m_FiltrationOptions.m_StationNamePatternActive = 1;
    collection.m_FiltrationOptions.m_StationNamePattern = QStringLiteral("Bench-*");
    SWStations dialog(nullptr, Qt::WindowFlags());
    dialog.m_pSWStationData = &collection;
    dialog.initialize();

    timer.restart();
    dialog.applyFiltersClicked();
    const double seconds = timer.elapsed() / 1000.0;
    const int shown = dialog.table_filteredStations->rowCount();
    std::printf("%d matching stations: %d shown in \"Filtered Stations\" in %.2f s (%.0f stations/s)\n", stations,
                shown, seconds, shown / seconds);
    XPrompt::setHandler(nullptr);
    const int expected = qMin(stations, dialog.m_MaxStations);
    if (shown == expected)
        return 0;
    std::fprintf(stderr, "bench_stationquery: not every expected station was shown\n");
    return 1;
}
