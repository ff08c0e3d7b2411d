// The legend row of an EnviroStor site class.
#include "layers/envsites/XESSymbolCheckListItem.h"

#include "layers/envsites/ZESSite.h"

XESSymbolCheckListItem::XESSymbolCheckListItem(int classIndex, XObjectItem* owner, ZESSite* data, const QString& name)
    : XEnvSiteSymbolCheckListItem(classIndex, owner, data ? &data->parameters.classVisible : nullptr, name)
{
}

XESSymbolCheckListItem::~XESSymbolCheckListItem() = default;
