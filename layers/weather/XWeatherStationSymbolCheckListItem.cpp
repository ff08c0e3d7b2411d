// A legend row of a weather-station collection: the visibility of one network's stations.
#include "layers/weather/XWeatherStationSymbolCheckListItem.h"

#include "framework/MenuEntry.h"
#include "layers/weather/XWeatherStationItem.h"
#include "layers/weather/ZWeatherStation.h"

#include <QCursor>
#include <QMenu>

XWeatherStationSymbolCheckListItem::XWeatherStationSymbolCheckListItem(int networkPosition,
    XWeatherStationItem* owner, const QString& networkName)
    : SiteLegendRow(owner, networkName)
    , m_Owner(owner)
    , m_NetworkPosition(networkPosition)
{
}

void XWeatherStationSymbolCheckListItem::syncCheckState()
{
    const ZWeatherStation* data = m_Owner ? m_Owner->m_CollectionData : nullptr;
    // Without a collection the row is checked.
    setChecked(!data || data->m_CDParameters.isNetworkVisible(m_NetworkPosition), true);
}

void XWeatherStationSymbolCheckListItem::setVisible(bool visible)
{
    ZWeatherStation* data = m_Owner ? m_Owner->m_CollectionData : nullptr;
    if (!data)
        return;
    QList<bool>& flags = data->m_CDParameters.m_NetworkVisible;
    // A position outside the flag list stores nothing but does not stop the live update below.
    if (m_NetworkPosition >= 0 && m_NetworkPosition < flags.size())
        flags[m_NetworkPosition] = visible;
    // A row that is not live only records the flag, so setting up its check state does not touch
    // stations or redraw.
    if (!m_Live)
        return;
    QStringList selected;
    const DBGetMappedList& networks = data->m_NetworkList;
    for (auto station = data->m_Stations.begin(); station != data->m_Stations.end(); ++station) {
        // A station belongs to this row when the name its network id maps to in the lookup equals
        // the row's caption; an id missing from the lookup maps to an empty name.
        if (networks.m_Names.value(networks.m_IDs.indexOf(QString::number(station->NetworkID))) != text(0))
            continue;
        station->Displayed = visible;
        // Every matching station gets the new displayed flag, but only the selected ones are added
        // to or removed from the viewer.
        if (station->Selected)
            selected << station.key();
    }
    if (visible)
        m_Owner->addStationsToViewer(selected, true);
    else
        m_Owner->removeStations(selected, true, false);
    m_Owner->refreshAttributeTable();
    m_Owner->Redraw(true);
    m_Owner->UpdateOnMapLegend();
}

int XWeatherStationSymbolCheckListItem::type() const
{
    return 133;
}

void XWeatherStationSymbolCheckListItem::contextMenu()
{
    if (!m_Owner)
        return;
    QMenu menu;
    // Zooming is offered only while the network's stations are shown.
    if (isChecked()) {
        MenuEntry::add(&menu, ":/images/zoomto.png", tr("Zoom to Group"), m_Owner, &XWeatherStationItem::ZoomToGroup);
        menu.addSeparator();
    }
    MenuEntry::add(&menu, ":/images/delete.png", tr("Remove Group"), m_Owner, &XWeatherStationItem::RemoveGroup);
    menu.exec(QCursor::pos());
}

