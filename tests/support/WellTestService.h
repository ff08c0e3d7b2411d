#pragma once

#include "support/DevService.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

class DBGetMappedList;
class GAppData;
class QDataStream;
class WellData;
class XStationItem;

// The local data service and the application state for the well collection
// tests: the service started on a fresh copy of the demo data, the program
// pointed at it with waits that do not sleep, the demo project current.
class WellTestService
{
public:
    WellTestService();
    ~WellTestService();
    WellTestService(const WellTestService&) = delete;
    WellTestService& operator=(const WellTestService&) = delete;

    // False, with the reason, when the service does not start.
    bool start(QString* error);
    // The demo project database of the running copy.
    QString valley() const;
    // Ids of public wells of the demo project close to each other: the
    // first public well's site and its nearest neighbours, in that order.
    QStringList nearbyPublicWells(int count) const;
    // Fills the five legend lookup lists and the alias sources with small
    // fixed lists (names, codes, maps).
    void fillLookupLists();
    // Gives a lookup list these ids and names, in this order, with its maps.
    static void fillList(DBGetMappedList& list, const QStringList& ids, const QStringList& names);
    // Signs the demo user in to the demo project (user 1, project 1, all
    // the user's roles) and loads the project data from the service: the
    // lookup lists, the unit factors and the time periods.
    void signInDemo();
    // Runs "Add..." of the Wells folder with the chooser the test installed;
    // the new collection, null when none was made.
    XStationItem* addCollection() const;
    // Centres the map on the collection's wells, wide enough to show them
    // all, and redraws the collection.
    void frameCollection(XStationItem* item) const;

    DevService service;
    std::unique_ptr<GAppData> app;

private:
    QTemporaryDir m_Settings;
};
