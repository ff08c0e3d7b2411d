#pragma once

#include "framework/XStateFolder.h"

// The "Weather Stations" folder: weather-station collections.
class XWeatherStationFolder : public XStateFolder
{
    Q_OBJECT
public:
    XWeatherStationFolder(XItem* parent, const QString& text);

    int type() const override;
};
