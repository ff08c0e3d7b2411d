#pragma once

#include "layers/envsites/XEnvSiteSymbolCheckListItem.h"

class XGTWellItem;

// The "Monitoring Wells" legend row of a GeoTracker well collection: its
// check box shows or hides all the collection's symbols.
class XGTWellsSymbolCheckListItem : public XEnvSiteSymbolCheckListItem
{
    Q_OBJECT
public:
    XGTWellsSymbolCheckListItem(int classIndex, XGTWellItem* owner, const QString& name);
    ~XGTWellsSymbolCheckListItem() override;
};
