// The weather-stations folder: new collections from the selection dialog and stored ones from a
// project.
#include "layers/weather/XWeatherStationFolder.h"

#include "app/XUtility.h"
#include "framework/MenuEntry.h"
#include "layers/weather/WeatherStationDialog.h"
#include "layers/weather/XCDTimeSeriesViewerDialog.h"
#include "layers/weather/XWeatherStationItem.h"
#include "layers/weather/ZWeatherStation.h"

#include <QCursor>
#include <QMenu>

XWeatherStationFolder::XWeatherStationFolder(XItem* parent, const QString& text)
    : XStateFolder(parent, text, 25, 25)
{
    m_TypeKey = QStringLiteral("Weather Stations");
}

int XWeatherStationFolder::type() const
{
    return 3020;
}

void XWeatherStationFolder::contextMenu()
{
    QMenu menu;
    MenuEntry::add(&menu, ":/images/db.png", tr("Add..."), this, &XWeatherStationFolder::AddXItem);
    addItemEntries(&menu);
    menu.exec(QCursor::pos());
}

// The period ID is not used. Items are redrawn first, then every child that is a station
// collection with an open viewer is told the period changed.
void XWeatherStationFolder::setTimePeriod(int periodId)
{
    Q_UNUSED(periodId);
    redrawItems();
    for (int i = 0; i < childCount(); ++i) {
        auto* item = dynamic_cast<XWeatherStationItem*>(child(i));
        if (item && item->m_TimeSeriesViewer)
            item->m_TimeSeriesViewer->TimePeriodChanged();
    }
}

// A cancelled selection deletes the unused collection data. The chosen IDs are stored before the
// item is built, because its constructor loads exactly those stations.
void XWeatherStationFolder::AddXItem()
{
    auto* data = new ZWeatherStation;
    QStringList chosen;
    if (!WeatherStationDialog::chooseStations(data, &chosen)) {
        delete data;
        return;
    }
    data->m_StationIDs = chosen;
    auto* item = new XWeatherStationItem(this, data, QStringLiteral("Weather Stations"));
    // The run-time log entry is written only when the item reports it was created.
    const bool created = item->m_Created;
    adoptNewItem(item);
    if (created)
        XUtility::storeRunTimeLogEx(QStringLiteral("XWeatherStationFolder::AddXItem"));
}

void XWeatherStationFolder::restoreItem(QDataStream& in)
{
    adoptRestoredItem(new XWeatherStationItem(this, in, QStringLiteral("Weather Stations")));
}
