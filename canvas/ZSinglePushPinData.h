#pragma once

#include <QString>

// One push pin: a place marked on the map, in map coordinates.
class ZSinglePushPinData
{
public:
    ZSinglePushPinData() = default;
    virtual ~ZSinglePushPinData();
    ZSinglePushPinData(const ZSinglePushPinData&) = default;
    ZSinglePushPinData& operator=(const ZSinglePushPinData&) = default;

    QString m_Version = QStringLiteral("1.00");
    QString m_Id;           // the pin's key in its collection
    double m_X = 0.0;       // map coordinates (Mercator metres)
    double m_Y = 0.0;
    QString m_Text1;        // carried, not drawn
    QString m_Text2;
};
