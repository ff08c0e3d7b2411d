#pragma once

#include "framework/SiteLegendRow.h"

class XSWStationItem;

// One legend row of a station collection in the object tree: a station type or station group
// present in the collection, with its symbol and name, whose check box shows or hides the
// stations of the group. Acting on the layer through a row acts on its collection.
class XSWStationSymbolCheckListItem : public SiteLegendRow
{
    Q_OBJECT
public:
    // The row starts inactive; the layer item sets its icon and check state, then activates it.
    XSWStationSymbolCheckListItem(int classKind, int classID, XSWStationItem* item, const QString& caption);
    ~XSWStationSymbolCheckListItem() override;

    // Marks the group shown or hidden and sets its stations' displayed flags; an active row then
    // hands the group's selected stations back to the open dialogs, or takes them out (they stay
    // in the collection), and has the counts, the map, the attribute table and the on-map legend
    // follow.
    void setVisible(bool visible) override;
    int type() const override;
    // Select, deselect, zoom to or remove the group's stations (acting on the row selected in the
    // tree); an unchecked row offers only the removal.
    void contextMenu() override;

    int m_ClassKind;        // 0 a station type, 1 a station group
    int m_ClassID;          // the type or group id
    XSWStationItem* m_pSWStationItem;
    bool m_bActive = false;
};
