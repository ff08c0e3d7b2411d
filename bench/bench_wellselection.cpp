// Times the well selection of many matching wells:
//   bench_wellselection [wells]          (default 60000)
// Writes the demo data with the local data service (devservice, built beside this program), adds that
// many public wells named "Bench-<id>", serves them on a loopback port and applies the well-name
// filter "Bench-*" in the well selection dialog: one count, then pages of 2000 rows up to the cap of
// 50000 wells shown.
#include "BenchHome.h"
#include "BenchPrompts.h"
#include "BenchService.h"

#include "app/GAppData.h"
#include "app/ProgramGlobals.h"
#include "app/XPrompt.h"
#include "layers/wells/WellImportFromDBDialog.h"
#include "layers/wells/ZStationData.h"

#include <QApplication>
#include <QElapsedTimer>

#include <sqlite3.h>

#include <cstdio>

namespace {

const int FirstBenchWell = 100001;

bool fail(const char* what)
{
    std::fprintf(stderr, "bench_wellselection: %s\n", what);
    return false;
}

// Public wells spread over the valley, each on a site of its own.
bool addWells(const QString& database, int wells)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(database.toUtf8().constData(), &db) != SQLITE_OK)
        return fail("cannot open the demo database");
    sqlite3_exec(db, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN;", nullptr, nullptr, nullptr);
    sqlite3_stmt* site = nullptr;
    sqlite3_stmt* well = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO WellSite (WellSiteID, CountyID, GroundwaterBasinID, ManagementZoneID,"
                       " OwnerOrganizationId, AccessModeID, WellStatusId, longitude, latitude)"
                       " VALUES (?1, 6, 1, 1, 1, 1, 1, ?2, ?3)",
                       -1, &site, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO Well (WellID, WellSiteID, WellName, WellStatusID) VALUES (?1, ?1, ?2, 1)", -1,
                       &well, nullptr);
    bool ok = site && well;
    for (int i = 0; ok && i < wells; ++i) {
        const int id = FirstBenchWell + i;
        const QByteArray name = QStringLiteral("Bench-%1").arg(id).toLatin1();
        sqlite3_bind_int(site, 1, id);
        sqlite3_bind_double(site, 2, -122.1 + 0.8 * (i % 997) / 997.0);
        sqlite3_bind_double(site, 3, 38.4 + 1.1 * (i % 1009) / 1009.0);
        sqlite3_bind_int(well, 1, id);
        sqlite3_bind_text(well, 2, name.constData(), name.size(), SQLITE_TRANSIENT);
        ok = sqlite3_step(site) == SQLITE_DONE && sqlite3_step(well) == SQLITE_DONE;
        sqlite3_reset(site);
        sqlite3_reset(well);
    }
    sqlite3_finalize(site);
    sqlite3_finalize(well);
    ok = ok && sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok || fail("cannot write the bench wells");
}

} // namespace

int main(int argc, char** argv)
{
    BenchHome home(BenchHome::Offscreen);
    QApplication app(argc, argv);
    const int wells = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 60000;
    if (wells <= 0) {
        fail("the number of wells must be positive");
        return 2;
    }

    const QString data = home.filePath(QStringLiteral("data"));
    QElapsedTimer timer;
    timer.start();
    BenchService service("bench_wellselection");
    if (!service.start(data, [wells](const QString& database) { return addWells(database, wells); }))
        return 1;
    std::printf("Demo data with %d more wells written and served in %.1f s\n", wells, timer.elapsed() / 1000.0);
    GAppData appData;
    appData.m_DatabaseName = "DemoValley";
    // The alias source the demo project shows, so that the alias column is filled.
    DBGetMappedList& sources = appData.m_DBWellAliasSourceList_;
    sources.m_IDs = QStringList { QStringLiteral("6") };
    sources.m_Names = QStringList { QStringLiteral("State Well Number") };
    sources.m_IDToName.insert(sources.m_IDs.first(), sources.m_Names.first());
    sources.m_NameToID.insert(sources.m_Names.first(), sources.m_IDs.first());
    BenchPrompts prompts;
    XPrompt::setHandler(&prompts);

    ZStationData collection;
    collection.m_FilterOptions.m_AutoApplyFilters = 0;
    collection.m_FilterOptions.m_MatchWellName = 1;
    collection.m_FilterOptions.m_WellNamePattern = QStringLiteral("Bench-*");
    WellImportFromDBDialog dialog(nullptr, Qt::WindowFlags());
    dialog.m_StationData = &collection;
    dialog.initialize();

    timer.restart();
    dialog.applyFiltersClicked();
    const double seconds = timer.elapsed() / 1000.0;
    const int shown = dialog.table_filteredWells->rowCount();
    std::printf("%d matching wells: %d shown in \"Filtered Wells\" in %.2f s (%.0f wells/s)\n", wells, shown, seconds,
                shown / seconds);
    XPrompt::setHandler(nullptr);
    const int expected = qMin(wells, dialog.m_MaxWells);
    return shown == expected ? 0 : (fail("not every expected well was shown"), 1);
}
