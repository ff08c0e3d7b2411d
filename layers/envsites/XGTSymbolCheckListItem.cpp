// The legend row of a GeoTracker site type.
#include "layers/envsites/XGTSymbolCheckListItem.h"

#include "layers/envsites/ZGTSite.h"

XGTSymbolCheckListItem::XGTSymbolCheckListItem(int classIndex, XObjectItem* owner, ZGTSite* data, const QString& name)
    : XEnvSiteSymbolCheckListItem(classIndex, owner, data ? &data->parameters.classVisible : nullptr, name)
{
}

XGTSymbolCheckListItem::~XGTSymbolCheckListItem() = default;
