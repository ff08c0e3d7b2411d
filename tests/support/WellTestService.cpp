/*
 * Starts the local data service and a fresh application state for the well tests, and offers
 * helpers that fill lookup lists, query the demo database file directly, add a well collection and
 * frame it. start writes the service account into a settings file, loads it, points the global
 * endpoint and proxy at the service, makes waits return at once and only then builds GAppData. The
 * destructor deletes the application state before it restores the wait and the settings defaults.
 */
#include "support/WellTestService.h"

#include "support/SqliteFile.h"

#include "app/GAppData.h"
#include "app/ProgramGlobals.h"
#include "canvas/XCanvas3D.h"
#include "framework/XFolder.h"
#include "layers/LayerFamilies.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceProxies.h"
#include "service/ServiceSettings.h"

#include <QFile>

#include <algorithm>

void WellTestService::fillList(DBGetMappedList& list, const QStringList& ids, const QStringList& names)
{
    list.m_IDs = ids;
    list.m_Names = names;
    list.m_IDToName.clear();
    list.m_NameToID.clear();
    // Ids and names are paired by index, so names must have at least as many entries as ids. With
    // duplicate names, the later id wins in m_NameToID.
    for (int i = 0; i < ids.size(); ++i) {
        list.m_IDToName.insert(ids.at(i), names.at(i));
        list.m_NameToID.insert(names.at(i), ids.at(i));
    }
}

WellTestService::WellTestService() = default;

WellTestService::~WellTestService()
{
    app.reset();
    ServiceAttempt::setWait(ServiceAttempt::Wait());
    ServiceSettings::restoreDefaults();
}

bool WellTestService::start(QString* error)
{
    // When the settings folder is not valid, or the file below cannot be opened, this returns
    // false without writing a reason to error.
    if (!service.start(error) || !m_Settings.isValid())
        return false;
    QFile ini(m_Settings.filePath(ServiceSettings::fileName()));
    if (!ini.open(QIODevice::WriteOnly))
        return false;
    ini.write(QStringLiteral("[DataService]\nAccount=%1\nPassword=%2\nPassPhrase=%3\n")
                  .arg(service.account(), service.password(), service.passPhrase())
                  .toUtf8());
    ini.close();
    ServiceSettings::load(m_Settings.path());
    g_ServiceEndpoint = service.endpoint();
    ServiceProxies::configure(g_ServiceProxy, g_ServiceEndpoint);
    // The wait ignores its argument and does nothing, so any wait that ServiceAttempt asks for
    // returns at once.
    ServiceAttempt::setWait([](int) {});
    registerLayerFamilies();
    app = std::make_unique<GAppData>();
    app->m_DatabaseName = "DemoValley";
    return true;
}

QString WellTestService::valley() const
{
    return service.databaseFile(QStringLiteral("DemoValley"));
}

QStringList WellTestService::nearbyPublicWells(int count) const
{
    // The origin is the first public site the subquery yields, with no ordering. Public wells are
    // ranked by squared distance in degrees from it, which keeps the same order as true distance
    // without a square root. The origin site's own wells come first at distance 0.
    return SqliteFile::rows(valley(),
        QStringLiteral("select w.WellID from Well w join WellSite ws on ws.WellSiteID = w.WellSiteID,"
                       " (select longitude x0, latitude y0 from WellSite where AccessModeID = 1 limit 1)"
                       " where ws.AccessModeID = 1"
                       " order by (ws.longitude - x0) * (ws.longitude - x0) + (ws.latitude - y0) * (ws.latitude - y0)"
                       " limit %1")
            .arg(count));
}

void WellTestService::fillLookupLists()
{
    fillList(app->m_DBWellStatusList, { "1", "2", "3" }, { "Active", "Inactive", "Destroyed" });
    fillList(app->m_DBMeasurementFrequencyList, { "1", "2", "3" }, { "Monthly", "Semi-Annual", "Daily" });
    fillList(app->m_DBWellSiteUseList, { "1", "2", "3", "4" }, { "Irrigation", "Domestic", "Municipal", "Other" });
    fillList(app->m_DBWellSiteTypeList, { "1", "2" }, { "Single Well", "Nested Well" });
    fillList(app->m_DBAccessModeListX, { "1", "2", "3" }, { "Public", "Restricted", "Private" });
    fillList(app->m_DBWellAliasSourceList_, { "1", "6", "12" }, { "City Wells", "State Well Number", "Local ID" });
}

void WellTestService::signInDemo()
{
    DevService::fillDemoUser(*app->m_UserData);
    app->InitializeProjectData();
}

XStationItem* WellTestService::addCollection() const
{
    XFolder* folder = app->m_WellFolder;
    const int before = folder->childCount();
    folder->AddXItem();
    // An unchanged child count means nothing was added, and gives null; otherwise the new
    // collection is taken to be the last child.
    if (folder->childCount() == before)
        return nullptr;
    return dynamic_cast<XStationItem*>(folder->child(folder->childCount() - 1));
}

void WellTestService::frameCollection(XStationItem* item) const
{
    // The bounds start at ±1e300 so that the first well sets all four.
    double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
    for (const WellData& well : qAsConst(item->m_CollectionData->m_Wells)) {
        xmin = std::min(xmin, well.MapX);
        xmax = std::max(xmax, well.MapX);
        ymin = std::min(ymin, well.MapY);
        ymax = std::max(ymax, well.MapY);
    }
    // The size is the larger extent plus a 2000-unit margin: wells spread 8000 by 3000 give 10000,
    // centred between the extremes.
    app->m_Canvas->jumpTo((xmin + xmax) / 2, (ymin + ymax) / 2, std::max(xmax - xmin, ymax - ymin) + 2000.0);
    item->Redraw(false);
}
