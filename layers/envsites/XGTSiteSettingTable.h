#pragma once

#include "layers/envsites/XEnvSiteSettingTable.h"

class ZGTSite;

// The setting table of a GeoTracker cleanup-site layer: labels by "Business Name", the display type.
class XGTSiteSettingTable : public XEnvSiteSettingTable
{
    Q_OBJECT
public:
    XGTSiteSettingTable(XObjectItem* item, ZGTSite* data, QWidget* parent);
    ~XGTSiteSettingTable() override;
};
