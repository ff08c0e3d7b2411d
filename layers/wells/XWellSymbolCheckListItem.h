#pragma once

#include "framework/SiteLegendRow.h"

class XStationItem;

// One legend class of a well collection in the object tree: the class's
// symbol, its name and a check box that shows or hides its wells. Its
// category is the legend category the row was made for.
class XWellSymbolCheckListItem : public SiteLegendRow
{
public:
    XWellSymbolCheckListItem(int category, XStationItem* owner, const QString& name);
    ~XWellSymbolCheckListItem() override;

    // Marks the class shown or hidden in the collection and sets the wells'
    // displayed flags; once the row is ready the open viewers gain or lose
    // the class's selected wells and the collection redraws.
    void setVisible(bool visible) override;
    int type() const override;
    // Select, deselect, zoom to or remove the class's wells; an unchecked
    // row offers only the removal.
    void contextMenu() override;

    XStationItem* m_Owner;
    int m_Category;
    bool m_Ready = false;   // set once the row has its icon and first check state
};
