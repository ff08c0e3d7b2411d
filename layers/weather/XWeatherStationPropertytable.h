#pragma once

#include "framework/XPropertyTableWidget.h"

class XWeatherStationItem;

// The Properties dock's table of a weather-station collection: the attributes of the station
// picked on the map, under one "General" group whose open flag the collection keeps.
class XWeatherStationPropertytable : public XPropertyTableWidget
{
    Q_OBJECT
public:
    static constexpr int RowCount = 15;

    XWeatherStationPropertytable(XWeatherStationItem* item, QWidget* parent);

    // Fills the table for a station of the collection; empty for one it does not hold.
    void showStation(int stationId);
    // The elevation as the property table shows it: "Unknown" without a unit or a factor into the
    // user's unit system, else the value with the unit, as "12.5 [ft]".
    static QString elevationText(int elevationUnitID, double elevation);

    XWeatherStationItem* m_Item;

public slots:
    void CellClicked(int row, int column) override;

private:
    bool groupOpen() const;
};
