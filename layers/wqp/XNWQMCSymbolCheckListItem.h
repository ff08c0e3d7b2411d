#pragma once

#include "layers/envsites/XEnvSiteSymbolCheckListItem.h"

class XNWQMCSiteItem;

// A legend row of a Water Quality Portal site collection: one site type
// present in it, with the collection's shape in the type's colour. Its check
// box is the type's switch, saved with the collection: the sites of the
// type (by the code lists' type index, so "River/Stream" follows "Stream")
// are displayed or hidden. Until the item has set it up (live) a check
// change only stores the flags; a live row also hands the selected sites of
// the type on and redraws the layer and its on-map legend.
class XNWQMCSymbolCheckListItem : public XEnvSiteSymbolCheckListItem
{
    Q_OBJECT
public:
    XNWQMCSymbolCheckListItem(int typeIndex, XNWQMCSiteItem* owner, const QString& text);
    ~XNWQMCSymbolCheckListItem() override;

    void setVisible(bool visible) override;

    XNWQMCSiteItem* m_NWQMCOwner;
};
