#pragma once

#include "layers/envsites/XEnvSiteSymbolCheckListItem.h"

class XNWISItem;

// The legend row of an NWIS layer ("Wells" or "Stations"): its check box
// shows or hides every site of its class on the map and is the class's
// visible flag, saved with the layer. Until the layer has set it up (live)
// a check change only stores the flags; a live row also hands the class's
// selected sites to the open viewer or takes them out of it, and redraws
// the layer and its on-map legend.
class XNWISSymbolCheckListItem : public XEnvSiteSymbolCheckListItem
{
    Q_OBJECT
public:
    static constexpr int TypeId = 125;

    XNWISSymbolCheckListItem(int classIndex, XNWISItem* owner, const QString& text);
    ~XNWISSymbolCheckListItem() override;

    int type() const override;
    // The sites of the class are displayed (hidden), then the class's flag
    // is set and a live row updates the viewer and redraws.
    void setVisible(bool visible) override;

    XNWISItem* m_NWISOwner;
};
