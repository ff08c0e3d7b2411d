// The legend row of the permitted UST facilities.
#include "layers/envsites/XGTUSTSymbolCheckListItem.h"

#include "layers/envsites/ZGTUST.h"

XGTUSTSymbolCheckListItem::XGTUSTSymbolCheckListItem(int classIndex, XObjectItem* owner, ZGTUST* data, const QString& name)
    : XEnvSiteSymbolCheckListItem(classIndex, owner, data ? &data->parameters.classVisible : nullptr, name)
{
}

XGTUSTSymbolCheckListItem::~XGTUSTSymbolCheckListItem() = default;
