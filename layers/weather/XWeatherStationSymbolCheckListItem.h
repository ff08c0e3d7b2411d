#pragma once

#include "framework/SiteLegendRow.h"

class XWeatherStationItem;

// One legend row of a weather-station collection: a network that has stations, with its picture
// and name, whose check box shows or hides the network's stations.
class XWeatherStationSymbolCheckListItem : public SiteLegendRow
{
    Q_OBJECT
public:
    // The row starts not live; the collection's item sets its icon and check state first.
    XWeatherStationSymbolCheckListItem(int networkPosition, XWeatherStationItem* owner, const QString& networkName);

    // Stores the network's flag; a live row also sets its stations' displayed flags, lets their
    // selected stations leave or come back, and redraws.
    void setVisible(bool visible) override;
    int type() const override;
    // "Zoom to Group" while checked, and "Remove Group".
    void contextMenu() override;

    // Checks the row by the network's flag (through setVisible).
    void syncCheckState();

    XWeatherStationItem* m_Owner;
    int m_NetworkPosition;      // position in the collection's network lookup
    bool m_Live = false;
};
