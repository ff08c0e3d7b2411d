#pragma once

#include "support/WellTestService.h"

#include <QColor>
#include <QStringList>

class XSWStationFolder;
class XSWStationItem;

// The local data service and the application state for the station collection tests: the
// service of the well tests, the demo user signed in, and the station lookup lists filled.
class StationTestService : public WellTestService
{
public:
    ~StationTestService();

    // False, with the reason, when the service does not start.
    bool start(QString* error);
    // Fills the station type, station group and county lists with the demo's names; each type and
    // group has a symbol of one colour (symbolColor).
    void fillStationLists();
    // The colour of the symbol of a type or group of the filled lists.
    static QColor symbolColor(int listIndex, int position);
    // The demo user (id 1 of organisation 1, feet units) with these rights.
    void signIn(const QList<int>& rights);
    // How often the service ran this text as a command (ExecuteNonQuery3UTF), retries included.
    int commandsReceived(const QString& sql) const;

    // Answers the station selection dialog with chosenStations until the service goes: accepted
    // while acceptChoice is set.
    void answerStationChoice();
    XSWStationFolder* stationFolder() const;
    // Runs "Add..." of the stations folder choosing the stations; the new collection, null when
    // none was made.
    XSWStationItem* addStations(const QStringList& ids);

    QStringList chosenStations;
    bool acceptChoice = true;
};
