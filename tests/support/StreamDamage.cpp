/*
 * Finds a field in written bytes by searching for a marker encoded the same way, then overwrites a
 * count or a colour's spec in place. Markers are written at the project stream version, so their
 * bytes match what the object's writer produced.
 */
#include "support/StreamDamage.h"

#include "framework/ZObjectData.h"

#include <QDataStream>
#include <QtEndian>

namespace {
template <typename Write>
QByteArray damageMarker(Write write)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(ZObjectData::StreamVersion);
    write(out);
    return bytes;
}
} // namespace

QByteArray StreamDamage::doubles(double first, double second)
{
    return damageMarker([&](QDataStream& out) { out << first << second; });
}

QByteArray StreamDamage::text(const QString& text)
{
    return damageMarker([&](QDataStream& out) { out << text; });
}

QByteArray StreamDamage::colour(const QColor& colour)
{
    return damageMarker([&](QDataStream& out) { out << colour; });
}

bool StreamDamage::setCount(QByteArray& bytes, const QByteArray& marker, int offset, quint32 value)
{
    const int at = bytes.indexOf(marker);
    // The four count bytes must lie inside the array: a marker at 10 with offset 16 needs at least
    // 30 bytes.
    if (at < 0 || at + offset < 0 || at + offset + 4 > bytes.size())
        return false;
    qToBigEndian(value, bytes.data() + at + offset);
    return true;
}

quint32 StreamDamage::bytesAfter(const QByteArray& bytes, const QByteArray& marker, int offset)
{
    // With 100 bytes, the marker at 10 and offset 16, this gives 100 - (10 + 16 + 4) = 70.
    return quint32(bytes.size() - (bytes.indexOf(marker) + offset + 4));
}

bool StreamDamage::setColourSpec(QByteArray& bytes, const QColor& marker, char spec)
{
    const int at = bytes.indexOf(colour(marker));
    if (at < 0)
        return false;
    // The spec is the first byte QDataStream writes for a colour.
    bytes[at] = spec;
    return true;
}
