#include "layers/weather/XWeatherStationFolder.h"

XWeatherStationFolder::XWeatherStationFolder(XItem* parent, const QString& text)
    : XStateFolder(parent, text, 25, 25)
{
    m_TypeKey = QStringLiteral("Weather Stations");
}

int XWeatherStationFolder::type() const
{
    return 3020;
}
