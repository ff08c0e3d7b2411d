#pragma once

#include "canvas/ZSinglePushPinData.h"
#include "framework/ZObjectData.h"

#include <QMap>

// The map's push pins, by pin id. Not part of a project: the stream form
// below is the class's own and carries no base block.
class ZPushPinData : public ZObjectData
{
public:
    ZPushPinData();

    // Inserts the pin under its id, replacing a pin of the same id.
    void addPushPin(ZSinglePushPinData pin);

    void write(QDataStream& out) override;
    void read(QDataStream& in) override;

    QString m_PushPinVersion = QStringLiteral("1.00");
    QMap<QString, ZSinglePushPinData> m_PushPins;
};
