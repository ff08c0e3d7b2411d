/*
 * Keeps push pins in a map keyed by id and streams them as a version, a count and one record per
 * pin. A failed read drops every pin.
 */
#include "canvas/ZPushPinData.h"

#include "app/StreamRead.h"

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
    in >> m_PushPinVersion;
    // A pin takes at least its key, version and id texts and two doubles.
    StreamRead::each(in, 3 * 4 + 2 * 8, [this](QDataStream& stream) {
        QString key;
        ZSinglePushPinData pin;
        // Each record is inserted under its stored key, not under its id, and only if the stream
        // is still good after it.
        stream >> key >> pin.m_Version >> pin.m_Id >> pin.m_X >> pin.m_Y >> pin.m_Text1 >> pin.m_Text2;
        if (stream.status() == QDataStream::Ok)
            m_PushPins.insert(key, pin);
    });
    // A failure anywhere leaves no partial set of pins.
    if (in.status() != QDataStream::Ok)
        m_PushPins.clear();
}
