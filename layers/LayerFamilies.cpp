// The one place that knows every layer family: the folders of the object
// tree in tree order, their groups, images, application-state members,
// saved-state entries and the threads and lookups they keep while the
// application state lives. To add a family: a folder under layers/ and one
// entry here.
#include "layers/LayerFamilies.h"

#include "app/GAppData.h"
#include "canvas/XCaptionFolder.h"
#include "charts/XPlotCurve.h"
#include "charts/XViewerCurves.h"
#include "canvas/XViewFolder.h"
#include "framework/FamilyRegistry.h"
#include "framework/XQVFolder.h"
#include "layers/basemaps/TiledMapDownloadThread.h"
#include "layers/basemaps/XLSFolder.h"
#include "layers/basemaps/XMapFolder.h"
#include "layers/basemaps/XOSMFolder.h"
#include "layers/chemistry/PiperDialogOpening.h"
#include "layers/chemistry/XMwPiperDiagramDialog.h"
#include "layers/chemistry/XPiperFolder.h"
#include "layers/chemistry/XStiffFolder.h"
#include "layers/chemistry/XSwPiperDiagramDialog.h"
#include "layers/crosssection/XSectionViewerDialog.h"
#include "layers/dashboards/QuorvelGroundwaterCharts.h"
#include "layers/dashboards/QuorvelSurfaceWaterCharts.h"
#include "layers/dashboards/SWStationViewers.h"
#include "layers/dashboards/WellViewers.h"
#include "layers/envsites/XESSiteFolder.h"
#include "layers/envsites/XGTFolder.h"
#include "layers/envsites/XGTSiteFolder.h"
#include "layers/envsites/XGTUSTFolder.h"
#include "layers/envsites/XGTWellFolder.h"
#include "layers/grids/XDMFolder.h"
#include "layers/grids/XRMFolder.h"
#include "layers/nwis/XNWISFolder.h"
#include "layers/nwis/XNWISStationFolder.h"
#include "layers/nwis/XNWISWellFolder.h"
#include "layers/places/XPOIFolder.h"
#include "layers/shapefiles/XShapeFolder.h"
#include "layers/surfacewater/XSWStationFolder.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/weather/XWeatherStationFolder.h"
#include "layers/wellcharts/WellViewerOpening.h"
#include "layers/wellcharts/XGWProductionReportDialog.h"
#include "layers/wellcharts/XGWProductionViewerDialog.h"
#include "layers/wellcharts/XGroundwaterLevelReportDialog.h"
#include "layers/wellcharts/XGroundwaterQualityReportDialog.h"
#include "layers/wellcharts/XWEViewerDialog.h"
#include "layers/wellcharts/XWLViewerDialog.h"
#include "layers/wellcharts/XWQViewerDialog.h"
#include "layers/wellcharts/XWellConstructionReportDialog.h"
#include "layers/wellcharts/XWellEfficiencyReportDialog.h"
#include "layers/wells/WellViewerSet.h"
#include "layers/wells/XStationFolder.h"
#include "layers/wells/ZStationData.h"
#include "layers/wqp/NWQMCLookup.h"
#include "layers/wqp/XNWQMCFolder.h"
#include "layers/wqp/XNWQMCSiteFolder.h"
#include "layers/wqp/XWQP_DMFolder.h"
#include "service/ZTimePeriod.h"

#include <QCoreApplication>

namespace {

// A folder at the top of the tree.
template <typename Folder>
FamilyRegistry::FolderMaker topFolder(const char* caption)
{
    // The caption pointer is captured rather than copied into a string, so it must outlive the
    // maker; the string literals in the table below do. A top folder is parented to the tree, and
    // the group argument is ignored.
    return [caption](QTreeWidget* tree, XFolder*) -> XFolder* {
        return new Folder(tree, QString::fromLatin1(caption));
    };
}

// A folder in its group.
template <typename Folder>
FamilyRegistry::FolderMaker memberFolder(const char* caption)
{
    // The counterpart of topFolder: the new folder hangs under the group folder passed in, and the
    // tree argument is ignored.
    return [caption](QTreeWidget*, XFolder* group) -> XFolder* {
        return new Folder(group, QString::fromLatin1(caption));
    };
}

// The application-state member that points at the folder.
template <typename Folder>
FamilyRegistry::Member published(Folder* GAppData::*field)
{
    // Deduction from the pointer-to-member accepts only a GAppData field holding a pointer to a
    // folder type; the field is then passed unchanged to FamilyRegistry::member.
    return FamilyRegistry::member(field);
}

// Fills one registry entry; an empty parentKey marks a top-level folder, and both index arguments
// are stored exactly as given.
FamilyRegistry::Entry folder(const char* key, const char* parentKey, FamilyRegistry::FolderMaker make,
    const char* icon, FamilyRegistry::Member member, int expandedIndex, int visibleIndex)
{
    FamilyRegistry::Entry entry;
    entry.key = QString::fromLatin1(key);
    entry.parentKey = QString::fromLatin1(parentKey);
    entry.make = std::move(make);
    entry.icon = QString::fromLatin1(icon);
    entry.member = std::move(member);
    entry.expandedIndex = expandedIndex;
    entry.visibleIndex = visibleIndex;
    return entry;
}

FamilyRegistry::Entry group(const char* key, FamilyRegistry::FolderMaker make, const char* icon,
    FamilyRegistry::Member member, int stateIndex, const char* toolTip)
{
    // A group is always top-level and uses one state index for both the expanded and the visible
    // slot.
    FamilyRegistry::Entry entry = folder(key, "", std::move(make), icon, std::move(member), stateIndex, stateIndex);
    entry.group = true;
    // The texts keep the translation context of the object tree that shows them.
    entry.toolTip = toolTip ? QCoreApplication::translate("XObjectList", toolTip) : QString();
    return entry;
}

// How long the end of the application state waits for each tile thread to see
// the stop request.
constexpr unsigned long TileThreadStopWaitMs = 10000;

// The aerial and web tile download pool: created idle, started by the first
// request.
void startTileThreads(GAppData& app)
{
    // Only constructs the threads; m_TileThreads must have at least m_TileThreadCount slots.
    for (int i = 0; i < app.m_TileThreadCount; ++i)
        app.m_TileThreads[i] = new TiledMapDownloadThread;
}

// The threads end at their next step once the stop request is set. A thread
// still busy after the wait is left alone: deleting a running thread would end
// the process.
void stopTileThreads(GAppData& app)
{
    for (int i = 0; i < app.m_TileThreadCount; ++i) {
        TiledMapDownloadThread* thread = app.m_TileThreads[i];
        // The slot is cleared before the wait, so the application state never points at a thread
        // that is then deleted or abandoned.
        app.m_TileThreads[i] = nullptr;
        if (!thread)
            continue;
        // QThread::wait also returns true at once for a thread that never started, so idle pool
        // threads are deleted without delay.
        if (thread->wait(TileThreadStopWaitMs))
            delete thread;
        else
            qWarning("GAppData: tile download thread %d did not stop", i);
    }
}

// The Water Quality Portal's code lists, read from the cache file and asked
// of the portal.
void startPortalLookup(GAppData& app)
{
    // One lookup per application state; stopPortalLookup deletes it.
    app.m_NWQMCLookup = new NWQMCLookup;
}

void stopPortalLookup(GAppData& app)
{
    // Deleting null is harmless, so a stop without a prior start, or a second stop, does nothing
    // more.
    delete app.m_NWQMCLookup;
    app.m_NWQMCLookup = nullptr;
}

// Copies the entry with the hooks that the registry runs from startFamilies and stopFamilies;
// entries built without this keep their default hooks.
FamilyRegistry::Entry keptWhileAppLives(FamilyRegistry::Entry entry, void (*start)(GAppData&),
    void (*stop)(GAppData&))
{
    entry.start = start;
    entry.stop = stop;
    return entry;
}

// Levels picked on the level charts are the levels chosen for the current
// time period, and the charts' period modes follow that period. Without an
// application state there is nothing to store (as without the hooks) and no
// period.
void registerChartHooks()
{
    XPlotCurve::s_StoreLevel = [](int wellId, float elevation, double timeMs) {
        // Example: picking a level while g_AppData is null returns true and writes nothing;
        // otherwise the result is whatever storeRecord reports.
        return !g_AppData || g_AppData->m_DBGWLByTimePeriodData.storeRecord(wellId, elevation, timeMs);
    };
    XPlotCurve::s_DeleteLevel = [](int wellId) {
        // Deletion follows the same rule: true without an application state, and the record
        // store's answer otherwise.
        return !g_AppData || g_AppData->m_DBGWLByTimePeriodData.deleteRecord(wellId);
    };
    XViewerCurves::s_CurrentTimePeriod = [](double* startMs, double* endMs) {
        const ZTimePeriod* period =
            g_AppData ? g_AppData->m_DBTimePeriod.getTimePeriod(g_AppData->m_TimePeriodID) : nullptr;
        // With no state, or no period for the current id, the hook returns false and leaves
        // *startMs and *endMs untouched, so callers must not read them then.
        if (!period)
            return false;
        *startMs = period->m_StartMilliseconds;
        *endMs = period->m_EndMilliseconds;
        return true;
    };
}

// The application state starts and ends the families' threads and lookups
// through the registry.
void registerFamilyLifetimes()
{
    // The lambdas look up the global registry when called, so they act on whatever entries it
    // holds at that time.
    GAppData::s_StartFamilies = [](GAppData& app) { FamilyRegistry::global().startFamilies(app); };
    GAppData::s_StopFamilies = [](GAppData& app) { FamilyRegistry::global().stopFamilies(app); };
}

} // namespace

namespace {

// A report of a well collection: it runs to its end, so no window stays open.
template <typename Dialog>
WellViewerSet::Factory wellReport(const char* slotName)
{
    WellViewerSet::Factory factory;
    factory.open = [slotName](XStationItem* item) {
        // The slot name is captured as a pointer to a literal and wrapped into a QString each time
        // a report opens.
        WellViewerOpening::runReport<Dialog>(item, QString::fromLatin1(slotName));
    };
    // Only open is filled in; the factory's other members stay at their defaults.
    return factory;
}

// The windows a well or station collection opens and the viewer sets that
// update them live in the viewer families above the wells and stations,
// which reach them through these factories.
void registerViewerFactories()
{
    using Window = WellViewerSet::Window;
    // Every well or station item gets its viewer set from this maker. The factories below pair an
    // opener with a getter for the window the item currently holds.
    WellViewerSet::setMaker([](XStationItem* item) -> WellViewerSet* { return new WellViewers(item); });
    WellViewerSet::setFactory(Window::LevelViewer, { WellViewerOpening::showLevelViewer,
        [](const XStationItem* item) -> QWidget* { return item->m_WLViewer.data(); } });
    WellViewerSet::setFactory(Window::ProductionViewer, { WellViewerOpening::showProductionViewer,
        [](const XStationItem* item) -> QWidget* { return item->m_WPViewer.data(); } });
    WellViewerSet::setFactory(Window::QualityViewer, { WellViewerOpening::showQualityViewer,
        [](const XStationItem* item) -> QWidget* { return item->m_WQViewer.data(); } });
    WellViewerSet::setFactory(Window::EfficiencyViewer, { WellViewerOpening::showEfficiencyViewer,
        [](const XStationItem* item) -> QWidget* { return item->m_WEViewer.data(); } });
    WellViewerSet::setFactory(Window::Dashboard, { WellViewers::showDashboard,
        [](const XStationItem* item) -> QWidget* { return item->m_ChartsDialog.data(); } });
    WellViewerSet::setFactory(Window::SingleWellPiper, {
        [](XStationItem* item) {
            // Both Piper windows go through one opener and differ only in the item's dialog
            // member, title prefix, close slot and slot name.
            PiperDialogOpening::show(item, item->m_SwPiperDialog, XStationItem::tr("Single-Well Piper Diagram ["),
                &XStationItem::SwPiperClosed, QStringLiteral("XStationItem::DisplaySwPiperDiagram"));
        },
        [](const XStationItem* item) -> QWidget* { return item->m_SwPiperDialog.data(); } });
    WellViewerSet::setFactory(Window::MultipleWellPiper, {
        [](XStationItem* item) {
            PiperDialogOpening::show(item, item->m_MwPiperDialog, XStationItem::tr("Multiple-Well Piper Diagram ["),
                &XStationItem::MwPiperClosed, QStringLiteral("XStationItem::DisplayMwPiperDiagram"));
        },
        [](const XStationItem* item) -> QWidget* { return item->m_MwPiperDialog.data(); } });
    WellViewerSet::setFactory(Window::CrossSection, { XSectionViewerDialog::showFor,
        [](const XStationItem* item) -> QWidget* { return item->m_CrossSectionDialog; } });
    // Each report is built by wellReport and names its own slot.
    WellViewerSet::setFactory(Window::LevelReport, wellReport<XGroundwaterLevelReportDialog>("GroundwaterLevelReport"));
    WellViewerSet::setFactory(Window::ProductionReport,
        wellReport<XGWProductionReportDialog>("GroundwaterProductionReport"));
    WellViewerSet::setFactory(Window::QualityReport,
        wellReport<XGroundwaterQualityReportDialog>("GroundwaterQualityReport"));
    WellViewerSet::setFactory(Window::EfficiencyReport, wellReport<XWellEfficiencyReportDialog>("WellEfficiencyReport"));
    WellViewerSet::setFactory(Window::ConstructionReport,
        wellReport<XWellConstructionReportDialog>("WellConstructionReport"));

    // Surface-water stations get their own viewer set, and only a dashboard factory is registered
    // for them.
    SWStationViewerSet::setMaker([](XSWStationItem* item) -> SWStationViewerSet* { return new SWStationViewers(item); });
    SWStationViewerSet::setDashboardFactory({ SWStationViewers::showDashboard,
        [](const XSWStationItem* item) -> QWidget* { return item->m_Charts.data(); } });
}

} // namespace

void registerLayerFamilies()
{
    // This runs on every call, before the guard, so repeated calls reinstall the viewer factories
    // while the entries below are added only once.
    registerViewerFactories();
    FamilyRegistry& registry = FamilyRegistry::global();
    // A non-empty registry means the families were registered already; adding them again would
    // duplicate every entry.
    if (!registry.entries().isEmpty())
        return;

    // Table order is tree order, and each member entry follows the group whose key it names. The
    // Quorvel group has an empty member, so no application-state field points at it.
    const FamilyRegistry::Entry entries[] = {
        folder("views", "", topFolder<XViewFolder>("Views"), ":/images/view.png", published(&GAppData::m_ViewFolder),
            19, 19),
        folder("captions", "", topFolder<XCaptionFolder>("Captions"), ":/images/caption.png",
            published(&GAppData::m_CaptionFolder), 27, 27),
        keptWhileAppLives(folder("basemaps", "", topFolder<XOSMFolder>("Base Maps"), ":/images/roadsign16.png",
                              published(&GAppData::m_BaseMapFolder), 4, 5),
            startTileThreads, stopTileThreads),
        folder("places", "", topFolder<XPOIFolder>("Places"), ":/images/myplaces.png",
            published(&GAppData::m_PlacesFolder), 0, 0),

        group("quorvel", topFolder<XQVFolder>("Quorvel"), ":/images/quorvel.png", {}, 20, "Quorvel"),
        folder("aerialphotos", "quorvel", memberFolder<XMapFolder>("Aerial Photos"), ":/images/satellite.png",
            published(&GAppData::m_AerialPhotoFolder), 3, 3),
        folder("shapefiles", "quorvel", memberFolder<XShapeFolder>("Shapefiles"), ":/images/shapefile.png",
            published(&GAppData::m_ShapeFolder), 2, 2),
        folder("wells", "quorvel", memberFolder<XStationFolder>("Wells"), ":/images/well.png",
            published(&GAppData::m_WellFolder), 1, 1),
        folder("surfacewater", "quorvel", memberFolder<XSWStationFolder>("Surface Water Stations"), ":/images/sw.png",
            published(&GAppData::m_SWStationFolder), 7, 4),
        folder("weather", "quorvel", memberFolder<XWeatherStationFolder>("Weather Stations"),
            ":/images/weather16x16.png", published(&GAppData::m_WeatherStationFolder), 25, 25),
        folder("datamaps", "quorvel", memberFolder<XDMFolder>("Scatter Maps"), ":/images/datamap.png",
            published(&GAppData::m_DataMapFolder), 8, 8),
        folder("rastermaps", "quorvel", memberFolder<XRMFolder>("Raster Maps"), ":/images/3x3_grid16.png",
            published(&GAppData::m_RasterMapFolder), 23, 23),
        folder("landsat", "quorvel", memberFolder<XLSFolder>("Landsat Images"), ":/images/landsat16.png",
            published(&GAppData::m_LandsatFolder), 26, 26),
        folder("piper", "quorvel", memberFolder<XPiperFolder>("Piper Diagrams"), ":/images/piper.png",
            published(&GAppData::m_PiperFolder), 22, 22),
        folder("stiff", "quorvel", memberFolder<XStiffFolder>("Stiff Pattern Maps"), ":/images/stiff16.png",
            published(&GAppData::m_StiffFolder), 21, 21),

        group("envsites", topFolder<XGTFolder>("GeoTracker/EnviroStor"), ":/images/geotracker.png",
            published(&GAppData::m_GTGroupFolder), 9, nullptr),
        folder("gtsites", "envsites", memberFolder<XGTSiteFolder>("Cleanup Program Sites"),
            ":/images/GeoTracker/other.png", published(&GAppData::m_GTSiteFolder), 10, 10),
        folder("gtust", "envsites", memberFolder<XGTUSTFolder>("Permitted UST Facilities"),
            ":/images/GeoTracker/ust.png", published(&GAppData::m_GTUSTFolder), 11, 11),
        folder("gtwells", "envsites", memberFolder<XGTWellFolder>("Monitoring Wells"), ":/images/drill.png",
            published(&GAppData::m_GTWellFolder), 12, 12),
        folder("essites", "envsites", memberFolder<XESSiteFolder>("EnviroStor Sites"),
            ":/images/GeoTracker/DTSCCleanupSites.png", published(&GAppData::m_ESSiteFolder), 10, 10),

        group("nwis", topFolder<XNWISFolder>("USGS - NWIS"), ":/images/usgs.png",
            published(&GAppData::m_NWISGroupFolder), 13, "US Geological Survey\nNational Water Information System"),
        folder("nwiswells", "nwis", memberFolder<XNWISWellFolder>("Wells"), ":/images/well.png",
            published(&GAppData::m_NWISWellFolder), 14, 14),
        folder("nwisstations", "nwis", memberFolder<XNWISStationFolder>("Stations"), ":/images/sw.png",
            published(&GAppData::m_NWISStationFolder), 15, 15),

        keptWhileAppLives(group("wqp", topFolder<XNWQMCFolder>("NWQMC - WQP"), ":/images/NWQMC16.png",
                              published(&GAppData::m_NWQMCGroupFolder), 16,
                              "National Water Quality Monitoring Council\nWater Quality Portal"),
            startPortalLookup, stopPortalLookup),
        folder("wqpsites", "wqp", memberFolder<XNWQMCSiteFolder>("Monitoring Sites"), ":/images/NWQMCSite.png",
            published(&GAppData::m_NWQMCSiteFolder), 17, 17),
        folder("wqpdatamaps", "wqp", memberFolder<XWQP_DMFolder>("Scatter Maps"), ":/images/datamap.png",
            published(&GAppData::m_WQPDataMapFolder), 18, 18),
    };
    // Entries are added in table order.
    for (const FamilyRegistry::Entry& entry : entries)
        registry.add(entry);
    // The lifetime and chart hooks are installed only after the entries exist, and only on the
    // first call.
    registerFamilyLifetimes();
    registerChartHooks();
}
