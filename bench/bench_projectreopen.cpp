// Times of reopening a project: for each layer family the test fixtures can serve (the local data
// service on the demo data, devweb for the base maps), a project holding one layer of that family
// alone, then one holding a layer of each, and an empty one. Each project is saved, closed and opened
// again through the File menu, and its reopen is timed with the data-service requests it made, the
// map's renders, the main thread's CPU time and the process's (the rest is the wait for the service
// and the map's drawing on other threads). Last, the project data loading that every reopen runs
// (GAppData::InitializeProjectData) is timed alone.
//   bench_projectreopen [wells] [family ...]
// Naming families (by the start of their names) limits the rounds to them. It shows the main window:
// run it under xvfb-run.
#include "BenchHome.h"
#include "BenchPrompts.h"

#include "support/DevWeb.h"
#include "support/FakeHostInfo.h"
#include "support/ModalAnswer.h"
#include "support/PiperTestLayer.h"
#include "support/ProjectFileCycle.h"
#include "support/RasterMapAnswer.h"
#include "support/SqliteFile.h"
#include "support/WeatherTestService.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "charts/XGroupedSelectionDialog.h"
#include "framework/XPropertyTableWidget.h"
#include "layers/basemaps/XMapFolder.h"
#include "layers/basemaps/XOSMFolder.h"
#include "layers/basemaps/XOSMItem.h"
#include "layers/basemaps/XTiledMapItem.h"
#include "layers/basemaps/ZTiledMapData.h"
#include "layers/chemistry/XPiperFolder.h"
#include "layers/chemistry/XStiffFolder.h"
#include "layers/chemistry/ZStiff.h"
#include "layers/envsites/EnvSiteAreaDialog.h"
#include "layers/envsites/GTWellDialog.h"
#include "layers/grids/XRMFolder.h"
#include "layers/nwis/NWISSite.h"
#include "layers/nwis/XNWISSiteFolder.h"
#include "layers/nwis/XNWISWellItem.h"
#include "layers/nwis/ZNWISWellData.h"
#include "layers/places/POIRecord.h"
#include "layers/places/XPOIItem.h"
#include "layers/places/ZPOI.h"
#include "layers/shapefiles/XShapeFolder.h"
#include "layers/shapefiles/XShapefileSelectionDialog.h"
#include "layers/surfacewater/SWStations.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/weather/XWeatherStationItem.h"
#include "layers/wells/XStationFolder.h"
#include "layers/wqp/NWQMCSite.h"
#include "layers/wqp/XNWQMCSiteFolder.h"
#include "layers/wqp/XNWQMCSiteItem.h"
#include "layers/wqp/ZNWQMCData.h"
#include "service/AerialPhotoData.h"
#include "service/OSMData.h"
#include "shell/FileMenu.h"
#include "shell/Mainform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPointF>
#include <QTableWidgetItem>
#include <QTimer>

#include <gdal.h>
#include <sys/resource.h>
#include <vtkCallbackCommand.h>
#include <vtkRenderWindow.h>
#include <vtkSmartPointer.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Adds user and system CPU time for who (RUSAGE_THREAD is the calling thread, RUSAGE_SELF the
// whole process), summing the microsecond fields before scaling them to seconds.
double cpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Converts longitude and latitude to Mercator map coordinates. The helper takes latitude first,
// and the same datum code is given for source and target.
QPointF mercator(double longitude, double latitude)
{
    double x = 0.0, y = 0.0;
    XUtility::geodeticToMercator(latitude, longitude, QStringLiteral("WGE"), &x, &y, QStringLiteral("WGE"));
    return QPointF(x, y);
}

// The view centred on a point of the demo valley, scale map units wide.
void viewAt(double longitude, double latitude, double scale)
{
    const QPointF centre = mercator(longitude, latitude);
    g_AppData->m_Canvas->jumpTo(centre.x(), centre.y(), scale);
}

// The NEXRAD grid type on a coordinate system for which the creation dialog gives the area's outline.
const char* const OutlinedNexrad =
    "INSERT INTO CoordinateSystem (CoordinateSystemId, ProjectionID, DatumID) VALUES (20, 5, 1);"
    "UPDATE GridType SET coordinateSystemID = 20 WHERE GridTypeID = 6;";

// Reads a folder pointer out of g_AppData through the member pointer and downcasts it, giving null
// when the folder is not of type Folder.
template <class Folder> Folder* folderOf(XFolder* GAppData::*member)
{
    return dynamic_cast<Folder*>(g_AppData->*member);
}

// "Add..." of a folder whose area dialog runs its own loop, answered with its first area (the view).
template <class Dialog> bool addInArea(XFolder* folder)
{
    // Queued before AddXItem: the dialog's own loop runs this timer. It answers the first visible
    // dialog of that type with its first area and OK, clicks Cancel if OK left the dialog open,
    // and then stops.
    QTimer::singleShot(0, []() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<Dialog*>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            dialog->cbArea->setCurrentIndex(0);
            dialog->pbOK->click();
            if (dialog->isVisible())
                dialog->pbCancel->click();
            return;
        }
    });
    // Success means the folder gained a child; a cancelled dialog leaves the count unchanged.
    const int before = folder->childCount();
    folder->AddXItem();
    return folder->childCount() > before;
}

bool addGrid(const RasterMapAnswer& answer)
{
    QObject scope;
    return answer.addTo(&scope, folderOf<XRMFolder>(&GAppData::m_RasterMapFolder)) != nullptr;
}

bool addShapefiles()
{
    auto* folder = folderOf<XShapeFolder>(&GAppData::m_ShapeFolder);
    QObject scope;
    // Checks column 1 of every row that has a cell there, then accepts, so every listed shapefile
    // is chosen.
    answerModal<XShapefileSelectionDialog>(&scope, [](XShapefileSelectionDialog* dialog) {
        for (int row = 0; row < dialog->m_Table->rowCount(); ++row) {
            if (QTableWidgetItem* cell = dialog->m_Table->item(row, 1))
                cell->setCheckState(Qt::Checked);
        }
        dialog->accept();
    });
    const int before = folder->childCount();
    folder->AddXItem();
    return folder->childCount() > before;
}

bool addBaseMap()
{
    auto* folder = folderOf<XOSMFolder>(&GAppData::m_BaseMapFolder);
    // Fails when the base-map folder is not an XOSMFolder or no base maps are listed.
    if (!folder || g_AppData->m_DBOpenStreetMapTable.m_BaseMaps.isEmpty())
        return false;
    OSMData* source = g_AppData->m_DBOpenStreetMapTable.m_BaseMaps.first();
    // Uses the first listed base map and links the new item back to its record.
    source->Item = new XOSMItem(folder, *source);
    folder->setChecked(true, true);
    return true;
}

bool addAerial()
{
    auto* folder = folderOf<XMapFolder>(&GAppData::m_AerialPhotoFolder);
    if (!folder || g_AppData->m_DBMapTable.m_AerialPhotos.isEmpty())
        return false;
    AerialPhotoData* record = g_AppData->m_DBMapTable.m_AerialPhotos.first();
    // Uses the first aerial photo, links the item to its record and marks the record selected.
    record->Item = new XTiledMapItem(folder, record);
    record->Selected = true;
    return true;
}

bool addNWISWells()
{
    auto* folder = folderOf<XNWISSiteFolder>(&GAppData::m_NWISWellFolder);
    auto* data = new ZNWISWellData;
    // Three wells at latitude 38.8, 0.02 degrees of longitude apart, whose IDs end in 0, 1 and 2.
    // Map and display positions both take the projected point.
    for (int i = 0; i < 3; ++i) {
        NWISSite site;
        site.m_SiteID = QStringLiteral("3848001213000%1").arg(i);
        site.m_SiteName = QStringLiteral("Well %1").arg(i);
        site.m_Longitude = -121.5 + 0.02 * i;
        site.m_Latitude = 38.8;
        const QPointF map = mercator(site.m_Longitude, site.m_Latitude);
        site.m_MapX = site.m_DisplayX = map.x();
        site.m_MapY = site.m_DisplayY = map.y();
        site.m_Displayed = site.m_Selected = true;
        // Keyed by site ID, so the three IDs must differ.
        data->m_Sites.insert(site.m_SiteID, site);
    }
    new XNWISWellItem(folder, data, QStringLiteral("Collection"));
    folder->setChecked(true, true);
    return true;
}

bool addWQPSites()
{
    auto* folder = folderOf<XNWQMCSiteFolder>(&GAppData::m_NWQMCSiteFolder);
    auto* data = new ZNWQMCData;
    // Three sites at longitude -121.5, spaced 0.02 degrees of latitude apart.
    for (int i = 0; i < 3; ++i) {
        NWQMCSite site;
        site.m_SiteID = QStringLiteral("DVWA_WQX-%1").arg(i);
        site.m_SiteName = QStringLiteral("Site %1").arg(i);
        site.m_SiteType = QStringLiteral("Well");
        site.m_OrgID = QStringLiteral("DVWA_WQX");
        site.m_OrgName = QStringLiteral("Demo Valley Water Agency");
        site.m_Longitude = -121.5;
        site.m_Latitude = 38.8 + 0.02 * i;
        const QPointF map = mercator(site.m_Longitude, site.m_Latitude);
        site.m_X = site.m_Position[0] = map.x();
        site.m_Y = site.m_Position[1] = map.y();
        data->m_Sites.insert(site.m_SiteID, site);
        // Records each site type index once; all three sites are wells, so the list ends with one
        // entry.
        const int type = ZNWQMCData::siteTypeIndex(site.m_SiteType);
        if (!data->m_SiteTypesPresent.contains(type))
            data->m_SiteTypesPresent.append(type);
    }
    new XNWQMCSiteItem(folder, data, QStringLiteral("Collection"));
    folder->setChecked(true, true);
    return true;
}

bool addPlaces()
{
    XFolder* folder = g_AppData->m_PlacesFolder;
    const int before = folder->childCount();
    folder->AddXItem();
    // Takes the first new child, at index before, as the places layer. It fails when nothing was
    // added or that child is not an XPOIItem.
    auto* item = folder->childCount() > before ? dynamic_cast<XPOIItem*>(folder->child(before)) : nullptr;
    if (!item)
        return false;
    for (int i = 0; i < 3; ++i) {
        POIRecord place;
        place.m_Name = QStringLiteral("Place %1").arg(i);
        place.m_Longitude = -121.5 - 0.02 * i;
        place.m_Latitude = 38.8;
        const QPointF map = mercator(place.m_Longitude, place.m_Latitude);
        place.m_X = map.x();
        place.m_Y = map.y();
        // The places go into the item after it is made, so the saved project holds three of them.
        item->m_Places->m_Places << place;
    }
    return true;
}

bool addStiff()
{
    // Replaces the layer dialog with one that fills a fixed box and a 2018 to 2019 date span, then
    // accepts.
    XStiffFolder::setLayerDialog([](ZStiff* data) {
        data->m_DataType = 0;
        data->m_MinLongitude = -122.5;
        data->m_MaxLongitude = -121.0;
        data->m_MinLatitude = 38.0;
        data->m_MaxLatitude = 40.0;
        data->m_StartDate = QDateTime(QDate(2018, 1, 1), QTime(0, 0));
        data->m_EndDate = QDateTime(QDate(2019, 12, 31), QTime(23, 59, 59));
        return true;
    });
    XFolder* folder = g_AppData->m_StiffFolder;
    const int before = folder->childCount();
    folder->AddXItem();
    return folder->childCount() > before;
}

// One layer family: its name is both the printed row label and the text that command-line prefixes
// match.
struct Family
{
    const char* name;
    std::function<bool()> add;   // one layer of the family into the open project
};

// Differences over one measured piece of work, as filled in by measure.
struct Figures
{
    qint64 milliseconds = 0;
    int requests = 0;
    int renders = 0;
    double mainCpu = 0.0;
    double processCpu = 0.0;
};

} // namespace

int main(int argc, char** argv)
{
    BenchHome home(BenchHome::AnyPlatform);
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Default of 299 wells; the count printed later is what nearbyPublicWells returned, which can
    // be smaller.
    const int wellCount = args.size() > 1 ? args[1].toInt() : 299;
    const QStringList chosen = args.mid(2);
    XUtility::setProgramDataFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/data"));
    // The fixtures find the service program and its demo data in the build folder above.
    if (qEnvironmentVariableIsEmpty("QUORVEL_BINARY_DIR"))
        qputenv("QUORVEL_BINARY_DIR", QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).canonicalPath().toUtf8());
    GDALAllRegister();
    BenchPrompts prompts;
    // Prompts go to the bench handler until it is cleared just before exit.
    XPrompt::setHandler(&prompts);

    DevWeb web;
    WeatherTestService service;
    QString error;
    // The web fixture starts first because the data service is given its address.
    if (!web.start(&error)) {
        std::fprintf(stderr, "bench_projectreopen: %s\n", qPrintable(error));
        return 1;
    }
    service.service.setWebAddress(web.address());
    // The SQL runs only when the service has started, because of the short-circuit.
    if (!service.start(&error) || !SqliteFile::exec(service.valley(), QLatin1String(OutlinedNexrad))) {
        std::fprintf(stderr, "bench_projectreopen: %s\n", qPrintable(error));
        return 1;
    }
    FakeHostInfo host;
    // One fake network interface is listed before CheckOnline runs.
    host.list << FakeHostInfo::interface(2, QStringLiteral("02:00:00:00:00:01"));
    service.app->CheckOnline();
    ZTiledMapData::setTileDatabasePath(service.service.dataFolder() + QStringLiteral("/data.db"));
    service.signInDemo();
    service.fillLookupLists();
    service.fillStationLists();
    PiperTestLayer::answerWithDemoArea();
    const QStringList wells = service.nearbyPublicWells(wellCount);
    // The chooser captures wells by reference; wells lives until main returns, so it outlives
    // every call.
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
    // Lets the window appear before its File menu is used.
    QApplication::processEvents();
    FileMenu& menu = *window->m_FileMenu;

    // Each add puts one layer into the open project. The area-based families move the view first,
    // and the grid families also set the application's date range inside the span they request,
    // for example July 3 to 5 inside July 1 to 10, 2004.
    const QList<Family> families{
        { "well collection", [&service]() { return service.WellTestService::addCollection() != nullptr; } },
        { "surface-water stations", [&service, &stations]() { return service.addStations(stations) != nullptr; } },
        { "weather stations", [&service]() { return service.addCollection(QStringList{ "12", "13", "14" }) != nullptr; } },
        { "NEXRAD grid", []() {
              viewAt(-121.55, 38.45, 15000.0);
              g_AppData->m_StartDate = QDate(2004, 7, 3);
              g_AppData->m_EndDate = QDate(2004, 7, 5);
              return addGrid({ 604, QStringLiteral("6"), 16, QDate(2004, 7, 1), QDate(2004, 7, 10) });
          } },
        { "gridded map", []() {
              viewAt(-121.5, 38.8, 120000.0);
              g_AppData->m_StartDate = QDate(2020, 3, 1);
              g_AppData->m_EndDate = QDate(2020, 3, 31);
              return addGrid({ 603, QStringLiteral("1"), 32, QDate(2020, 1, 1), QDate(2020, 12, 31) });
          } },
        { "base map", addBaseMap },
        { "aerial photo", addAerial },
        { "shapefiles", addShapefiles },
        { "cleanup sites", []() {
              viewAt(-121.7, 38.95, 120000.0);
              return addInArea<EnvSiteAreaDialog>(g_AppData->m_ESSiteFolder);
          } },
        { "case sites", []() {
              viewAt(-121.7, 38.95, 120000.0);
              return addInArea<EnvSiteAreaDialog>(g_AppData->m_GTSiteFolder);
          } },
        { "tank sites", []() {
              viewAt(-121.7, 38.95, 120000.0);
              return addInArea<EnvSiteAreaDialog>(g_AppData->m_GTUSTFolder);
          } },
        { "monitoring wells", []() {
              viewAt(-121.7, 38.95, 120000.0);
              return addInArea<GTWellDialog>(g_AppData->m_GTWellFolder);
          } },
        { "NWIS wells", addNWISWells },
        { "WQP sites", addWQPSites },
        { "places", addPlaces },
        { "Piper diagrams", []() { return PiperTestLayer::add(folderOf<XPiperFolder>(&GAppData::m_PiperFolder)) != nullptr; } },
        { "Stiff diagrams", addStiff },
    };
    QList<Family> rounds;
    // Prefixes match case-insensitively; for example, "we" picks "well collection" and "weather
    // stations". With no prefixes, every family is kept.
    for (const Family& family : families) {
        const QString name = QString::fromLatin1(family.name);
        if (chosen.isEmpty() || std::any_of(chosen.begin(), chosen.end(), [&name](const QString& start) {
                return name.startsWith(start, Qt::CaseInsensitive);
            }))
            rounds << family;
    }

    std::printf("%d wells; reopen of a project holding:\n", wells.size());
    // Column widths match the report line's format, so the figures line up under the headings.
    std::printf("  %-24s %8s %9s %8s %12s %12s\n", "", "ms", "requests", "renders", "main CPU ms", "process CPU ms");
    const auto report = [](const QString& name, const Figures& f) {
        std::printf("  %-24s %8lld %9d %8d %12.0f %12.0f\n", qPrintable(name), static_cast<long long>(f.milliseconds),
                    f.requests, f.renders, f.mainCpu * 1000.0, f.processCpu * 1000.0);
        std::fflush(stdout);
    };
    // The map's renders, counted as they start.
    int renders = 0;
    // Counts StartEvent on the map's render window through the client-data pointer to renders. It
    // is removed before the window is destroyed.
    auto renderCount = vtkSmartPointer<vtkCallbackCommand>::New();
    renderCount->SetClientData(&renders);
    renderCount->SetCallback([](vtkObject*, unsigned long, void* count, void*) { ++*static_cast<int*>(count); });
    g_AppData->m_RenderWindow->AddObserver(vtkCommand::StartEvent, renderCount);
    // Snapshots the render count, the service's received requests and both CPU clocks, runs the
    // work, and returns the differences.
    const auto measure = [&service, &renders](const std::function<void()>& work) {
        Figures f;
        const int rendersBefore = renders;
        const int requestsBefore = service.service.receivedTextCount();
        // measure runs on the main thread, so RUSAGE_THREAD is the main thread's time, and the
        // process figure minus it is the other threads' time.
        const double mainBefore = cpuSeconds(RUSAGE_THREAD);
        const double processBefore = cpuSeconds(RUSAGE_SELF);
        QElapsedTimer timer;
        timer.start();
        work();
        f.milliseconds = timer.elapsed();
        f.requests = service.service.receivedTextCount() - requestsBefore;
        f.renders = renders - rendersBefore;
        f.mainCpu = cpuSeconds(RUSAGE_THREAD) - mainBefore;
        f.processCpu = cpuSeconds(RUSAGE_SELF) - processBefore;
        return f;
    };
    const auto cycle = [&](const QString& name, const QList<Family>& layers) {
        // Closes the previous project and flushes deferred deletes, so its layers are gone before
        // the new ones are added.
        menu.closeProject();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const Family& family : layers) {
            // The first family that makes no layer ends the round, and main then exits with 1.
            if (!family.add()) {
                std::fprintf(stderr, "bench_projectreopen: no %s layer was made\n", family.name);
                return false;
            }
        }
        const QString path = home.filePath(QStringLiteral("reopen.quorvel"));
        // Any old file is removed first. A nonzero result from saveAndClose counts as a failed
        // save.
        QFile::remove(path);
        if (ProjectFileCycle::saveAndClose(menu, path) != 0) {
            std::fprintf(stderr, "bench_projectreopen: the project was not saved\n");
            return false;
        }
        // Drains pending events so that only the reopen and its follow-up events fall inside the
        // timing.
        QApplication::processEvents();
        report(name, measure([&]() {
            ProjectFileCycle::reopen(menu, path);
            QApplication::processEvents();
        }));
        return true;
    };
    // Twice over: the first round also pays what the process does once (fonts, map set-up).
    for (int round = 1; round <= 2; ++round) {
        std::printf(" round %d\n", round);
        // An empty family list saves and reopens a project with no layer, as the baseline row.
        if (!cycle(QStringLiteral("no layer"), {}))
            return 1;
        for (const Family& family : rounds) {
            if (!cycle(QString::fromLatin1(family.name), { family }))
                return 1;
        }
        // The combined row runs only with two or more families, since with one it would repeat
        // that family's row.
        if (rounds.size() > 1 && !cycle(QStringLiteral("all of them"), rounds))
            return 1;
    }
    // The last project is closed, so the loading runs below have no project open.
    menu.closeProject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    std::printf("project data loading alone:\n");
    // Three runs show how much of the reopen cost is project data loading alone.
    for (int run = 1; run <= 3; ++run)
        report(QStringLiteral("run %1").arg(run), measure([]() { g_AppData->InitializeProjectData(); }));

    g_AppData->m_RenderWindow->RemoveObserver(renderCount);
    // The window is destroyed while the prompt handler is still set; the handler is cleared after.
    window.reset();
    XPrompt::setHandler(nullptr);
    return 0;
}
