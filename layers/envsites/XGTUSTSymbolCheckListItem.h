#pragma once

#include "layers/envsites/XEnvSiteSymbolCheckListItem.h"

class ZGTUST;

// The legend row of the permitted UST facilities: its check box shows or hides
// those sites.
class XGTUSTSymbolCheckListItem : public XEnvSiteSymbolCheckListItem
{
    Q_OBJECT
public:
    XGTUSTSymbolCheckListItem(int classIndex, XObjectItem* owner, ZGTUST* data, const QString& name);
    ~XGTUSTSymbolCheckListItem() override;
};
