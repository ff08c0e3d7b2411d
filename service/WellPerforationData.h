#pragma once

#include "service/EntityData.h"

#include <QString>

// One perforated interval of a well's casing.
class WellPerforationData : public EntityData
{
public:
    int WellID = 0;
    int IntervalNumber = 0;
    float DepthTop = 0.0f;
    float DepthBottom = 0.0f;
    QString Version = QStringLiteral("1.0");
};
