// The setting table of a GeoTracker permitted UST layer.
#include "layers/envsites/XGTUSTSettingTable.h"

#include "layers/envsites/ZGTUST.h"

XGTUSTSettingTable::XGTUSTSettingTable(XObjectItem* item, ZGTUST* data, QWidget* parent)
    : XEnvSiteSettingTable(item, data, &data->parameters.symbolSize, nullptr, QStringList(tr("Business Name")), parent)
{
}

XGTUSTSettingTable::~XGTUSTSettingTable() = default;
