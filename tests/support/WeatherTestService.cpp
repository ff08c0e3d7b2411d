/*
 * Extends the station tests' service start with the demo user, unit factors and time periods, and
 * drives the weather-station selection dialog without a user. addCollection and modifyCollection
 * each set up an answer tied to a local QObject before they call AddXItem or Modify, so the dialog
 * those calls run is filled in and closed by answerWeatherDialog.
 */
#include "support/WeatherTestService.h"

#include "support/ModalAnswer.h"

#include "app/GAppData.h"
#include "charts/SiteSelectionTables.h"
#include "layers/weather/WeatherStationDialog.h"
#include "layers/weather/XWeatherStationFolder.h"
#include "layers/weather/XWeatherStationItem.h"
#include "layers/weather/ZWeatherStation.h"

#include <functional>

namespace {

// Answers the selection dialog once it runs: the ids become its displayed stations, then OK (or
// Cancel) is pressed. The answer ends with the scope.
void answerWeatherDialog(QObject* scope, const QStringList& ids, bool accept)
{
    answerRunning<WeatherStationDialog>(scope, [ids, accept](WeatherStationDialog* dialog) {
        QTableWidget* table = dialog->table_displayedStations;
        // Sorting is turned off so that each new row stays at the last index, where setRow writes
        // it. Clearing the rows leaves only the given ids; an empty list accepts an empty table.
        table->setSortingEnabled(false);
        table->setRowCount(0);
        for (const QString& id : ids) {
            table->insertRow(table->rowCount());
            // Each row holds the id in its first cell and an empty second cell.
            SiteSelectionTables::setRow(table, table->rowCount() - 1, { id, QString() });
        }
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
}

} // namespace

bool WeatherTestService::start(QString* error)
{
    if (!StationTestService::start(error))
        return false;
    DevService::fillDemoUser(*app->m_UserData);
    signIn({});
    app->m_ApplicationName = QStringLiteral("Quorvel Explorer");
    app->m_DBUnitConversionTable.getAllFields();
    app->m_DBTimePeriod.run();
    // The current period is set only when at least one period is loaded; otherwise m_TimePeriodID
    // stays as it was.
    if (!app->m_DBTimePeriod.m_TimePeriods.isEmpty())
        app->m_TimePeriodID = app->m_DBTimePeriod.m_TimePeriods.first()->m_TimePeriodID;
    return true;
}

bool WeatherTestService::loadShown(ZWeatherStation& data, const QStringList& ids)
{
    if (!data.loadStations(ids))
        return false;
    // Every station held after the load is marked shown, not only the ids asked for.
    for (WeatherStationRecord& station : data.m_Stations)
        station.Displayed = true;
    return true;
}

int WeatherTestService::requests(const char* operation, const QString& text) const
{
    // Counts the entries equal to the operation among the operations of the requests whose text
    // contains the given text.
    return service.operationsReceiving(text).count(QLatin1String(operation));
}

XWeatherStationFolder* WeatherTestService::weatherFolder() const
{
    return qobject_cast<XWeatherStationFolder*>(app->m_WeatherStationFolder);
}

XWeatherStationItem* WeatherTestService::addCollection(const QStringList& ids, bool accept)
{
    XWeatherStationFolder* folder = weatherFolder();
    // A cancelled dialog or a failed add leaves the child count unchanged, which gives null;
    // otherwise the new collection is taken to be the last child.
    const int before = folder->childCount();
    // Local scope, so the dialog answer ends when this function returns, even if no dialog ran.
    QObject scope;
    answerWeatherDialog(&scope, ids, accept);
    folder->AddXItem();
    if (folder->childCount() == before)
        return nullptr;
    return dynamic_cast<XWeatherStationItem*>(folder->child(folder->childCount() - 1));
}

void WeatherTestService::modifyCollection(XWeatherStationItem* item, const QStringList& ids)
{
    QObject scope;
    answerWeatherDialog(&scope, ids, true);
    item->Modify();
}
