/*
 * Prepares the station tests on top of the well tests' service. start() fills the station type,
 * group and county lists in the application state and signs in a user with no rights.
 * addStations() then drives the stations folder's "Add..." through a chooser that
 * answerStationChoice() installs, and that chooser hands back chosenStations. The chooser captures
 * this object, so the destructor removes it again.
 */
#include "support/StationTestService.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "layers/surfacewater/SWStations.h"
#include "layers/surfacewater/XSWStationFolder.h"
#include "layers/surfacewater/XSWStationItem.h"

#include <QImage>

namespace {

void giveSymbols(DBGetMappedListWithSymbol& list, int listIndex)
{
    // Cleared first, so filling a list again leaves one image per ID rather than the images of
    // both fills.
    list.m_Images.clear();
    for (int position = 0; position < list.m_IDs.size(); ++position) {
        QImage symbol(16, 16, QImage::Format_ARGB32);
        symbol.fill(StationTestService::symbolColor(listIndex, position));
        list.m_Images.append(symbol);
    }
}

} // namespace

bool StationTestService::start(QString* error)
{
    if (!WellTestService::start(error))
        return false;
    fillStationLists();
    signIn({});
    return true;
}

QColor StationTestService::symbolColor(int listIndex, int position)
{
    // The hue steps by 120 per list and 30 per position, while saturation and value stay fixed:
    // list 1, position 2 gives hue (120 + 60) % 360 = 180.
    return QColor::fromHsv((listIndex * 120 + position * 30) % 360, 200, 200);
}

void StationTestService::fillStationLists()
{
    fillList(app->m_DBStationTypeList, { "1", "2", "3" }, { "Stream gauge", "Canal gauge", "Reservoir" });
    giveSymbols(app->m_DBStationTypeList, 0);
    fillList(app->m_DBStationGroupList2, { "1", "2", "3" }, { "Sacramento River", "Feather River", "Tributaries" });
    giveSymbols(app->m_DBStationGroupList2, 1);
    // Counties get no symbols.
    fillList(app->m_DBCountyList, { "4", "6", "51", "57" },
        { "Butte, CA", "Colusa, CA", "Sutter, CA", "Yolo, CA" });
}

void StationTestService::signIn(const QList<int>& rights)
{
    g_CurrentUser->m_UserID = 1;
    g_CurrentUser->m_OrganizationID = 1;
    g_CurrentUser->m_RoleIDs = rights;
    g_CurrentUser->m_UnitSystemID = 1;
}

int StationTestService::commandsReceived(const QString& sql) const
{
    return service.operationsReceiving(sql).count(QLatin1String("ExecuteNonQuery3UTF"));
}

StationTestService::~StationTestService()
{
    // An empty chooser, so later code no longer calls a lambda that refers to this destroyed
    // object.
    SWStations::setStationChooser({});
}

void StationTestService::answerStationChoice()
{
    SWStations::setStationChooser([this](ZSWStationData*, XSWStationItem*, QStringList* ids) {
        *ids = chosenStations;
        return acceptChoice;
    });
}

XSWStationFolder* StationTestService::stationFolder() const
{
    return qobject_cast<XSWStationFolder*>(app->m_SWStationFolder);
}

XSWStationItem* StationTestService::addStations(const QStringList& ids)
{
    // Set before AddXItem, since the chooser reads chosenStations while the folder adds.
    chosenStations = ids;
    XSWStationFolder* folder = stationFolder();
    const int before = folder->childCount();
    folder->AddXItem();
    // An unchanged child count means nothing was added, as when acceptChoice is false.
    if (folder->childCount() == before)
        return nullptr;
    // The new collection is taken to be the last child; null when that child is not an
    // XSWStationItem.
    return dynamic_cast<XSWStationItem*>(folder->child(folder->childCount() - 1));
}
