#pragma once

#include "framework/XStateFolder.h"

// The NWIS "Stations" folder: USGS surface-water sites.
class XNWISStationFolder : public XStateFolder
{
    Q_OBJECT
public:
    XNWISStationFolder(XItem* parent, const QString& text);

    int type() const override;
};
