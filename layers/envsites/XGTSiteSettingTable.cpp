// The setting table of a GeoTracker cleanup-site layer.
#include "layers/envsites/XGTSiteSettingTable.h"

#include "layers/envsites/ZGTSite.h"

XGTSiteSettingTable::XGTSiteSettingTable(XObjectItem* item, ZGTSite* data, QWidget* parent)
    : XEnvSiteSettingTable(item, data, &data->parameters.symbolSize, &data->displayType,
        QStringList(tr("Business Name")), parent)
{
}

XGTSiteSettingTable::~XGTSiteSettingTable() = default;
