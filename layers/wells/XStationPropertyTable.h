#pragma once

#include "framework/XPropertyTableWidget.h"

class XStationItem;

// The Properties dock's table of a well collection: the attributes of the
// well picked last, in the groups "Well Data" and "Well Site", whose open
// states belong to the collection and are saved with it.
class XStationPropertyTable : public XPropertyTableWidget
{
    Q_OBJECT
public:
    static constexpr int WellGroupRow = 0;
    static constexpr int SiteGroupRow = 15;

    XStationPropertyTable(XStationItem* owner, QWidget* dock);

    // Shows the well's attributes; an id the collection does not hold
    // empties the values.
    void showFeature(const QString& featureId) override;

    XStationItem* m_Owner;

public slots:
    void CellClicked(int row, int column) override;

private:
    void applyGroups();
};
