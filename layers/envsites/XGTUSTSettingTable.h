#pragma once

#include "layers/envsites/XEnvSiteSettingTable.h"

class ZGTUST;

// The setting table of a GeoTracker permitted UST layer: labels by "Business Name", no display type.
class XGTUSTSettingTable : public XEnvSiteSettingTable
{
    Q_OBJECT
public:
    XGTUSTSettingTable(XObjectItem* item, ZGTUST* data, QWidget* parent);
    ~XGTUSTSettingTable() override;
};
