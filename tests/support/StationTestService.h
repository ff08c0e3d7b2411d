#pragma once

#include "support/WellTestService.h"

#include <QColor>
#include <QStringList>

// The local data service and the application state for the station collection tests: the
// service of the well tests, the demo user signed in, and the station lookup lists filled.
class StationTestService : public WellTestService
{
public:
    // False, with the reason, when the service does not start.
    bool start(QString* error);
    // Fills the station type, station group and county lists with the demo's names; each type and
    // group has a symbol of one colour (symbolColor).
    void fillStationLists();
    // The colour of the symbol of a type or group of the filled lists.
    static QColor symbolColor(int listIndex, int position);
    // The demo user (id 1 of organisation 1, feet units) with these rights.
    void signIn(const QList<int>& rights);
};
