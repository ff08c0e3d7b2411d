#pragma once

#include "layers/envsites/XEnvSiteSymbolCheckListItem.h"

class ZESSite;

// The legend row of an EnviroStor site class: its check box shows or hides
// those sites.
class XESSymbolCheckListItem : public XEnvSiteSymbolCheckListItem
{
    Q_OBJECT
public:
    XESSymbolCheckListItem(int classIndex, XObjectItem* owner, ZESSite* data, const QString& name);
    ~XESSymbolCheckListItem() override;
};
