#include "canvas/ZPushPinData.h"

#include <QDataStream>

ZPushPinData::ZPushPinData() = default;

void ZPushPinData::addPushPin(ZSinglePushPinData pin)
{
    m_PushPins.insert(pin.m_Id, pin);
}

void ZPushPinData::write(QDataStream& out)
{
    out << m_PushPinVersion << quint32(m_PushPins.size());
    // Entries in descending key order.
    for (auto it = m_PushPins.constEnd(); it != m_PushPins.constBegin();) {
        --it;
        const ZSinglePushPinData& pin = it.value();
        out << it.key() << pin.m_Version << pin.m_Id << pin.m_X << pin.m_Y << pin.m_Text1 << pin.m_Text2;
    }
}

void ZPushPinData::read(QDataStream& in)
{
    m_PushPins.clear();
    quint32 count = 0;
    in >> m_PushPinVersion >> count;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QString key;
        ZSinglePushPinData pin;
        in >> key >> pin.m_Version >> pin.m_Id >> pin.m_X >> pin.m_Y >> pin.m_Text1 >> pin.m_Text2;
        if (in.status() == QDataStream::Ok)
            m_PushPins.insert(key, pin);
    }
    if (in.status() != QDataStream::Ok)
        m_PushPins.clear();
}
