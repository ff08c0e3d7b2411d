#pragma once

#include "layers/envsites/XEnvSiteSettingTable.h"

class ZESSite;

// The setting table of an EnviroStor site layer: labels by "Site Name", no display type.
class XESSiteSettingTable : public XEnvSiteSettingTable
{
    Q_OBJECT
public:
    XESSiteSettingTable(XObjectItem* item, ZESSite* data, QWidget* parent);
    ~XESSiteSettingTable() override;
};
