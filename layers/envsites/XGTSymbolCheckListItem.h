#pragma once

#include "layers/envsites/XEnvSiteSymbolCheckListItem.h"

class ZGTSite;

// The legend row of a GeoTracker site type: its check box shows or hides
// those sites.
class XGTSymbolCheckListItem : public XEnvSiteSymbolCheckListItem
{
    Q_OBJECT
public:
    XGTSymbolCheckListItem(int classIndex, XObjectItem* owner, ZGTSite* data, const QString& name);
    ~XGTSymbolCheckListItem() override;
};
