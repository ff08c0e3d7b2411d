// The setting table of an EnviroStor site layer.
#include "layers/envsites/XESSiteSettingTable.h"

#include "layers/envsites/ZESSite.h"

XESSiteSettingTable::XESSiteSettingTable(XObjectItem* item, ZESSite* data, QWidget* parent)
    : XEnvSiteSettingTable(item, data, &data->parameters.symbolSize, nullptr, QStringList(tr("Site Name")), parent)
{
}

XESSiteSettingTable::~XESSiteSettingTable() = default;
