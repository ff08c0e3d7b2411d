#include "app/StreamRead.h"

#include <QIODevice>

#include <algorithm>

bool StreamRead::holds(const QDataStream& in, quint64 count, qint64 bytesEach)
{
    const QIODevice* device = in.device();
    if (!device)
        return count == 0;
    if (device->isSequential())
        return true;
    const qint64 left = std::max<qint64>(device->bytesAvailable(), 0);
    return count <= quint64(left / std::max<qint64>(bytesEach, 1));
}

bool StreamRead::readCount(QDataStream& in, quint32& count, qint64 bytesEach, quint32 ceiling)
{
    count = 0;
    if (in.status() != QDataStream::Ok)
        return false;
    quint32 stored = 0;
    in >> stored;
    if (in.status() != QDataStream::Ok)
        return false;
    if (!check(in, stored, bytesEach, ceiling))
        return false;
    count = stored;
    return true;
}

bool StreamRead::check(QDataStream& in, quint64 count, qint64 bytesEach, quint64 ceiling)
{
    if (in.status() != QDataStream::Ok)
        return false;
    if (count <= ceiling && holds(in, count, bytesEach))
        return true;
    in.setStatus(QDataStream::ReadCorruptData);
    return false;
}

qint32 StreamRead::int32(QDataStream& in)
{
    qint32 value = 0;
    in >> value;
    return value;
}

quint32 StreamRead::uint32(QDataStream& in)
{
    quint32 value = 0;
    in >> value;
    return value;
}

bool StreamRead::flag(QDataStream& in)
{
    qint8 flag = 0;
    in >> flag;
    return flag != 0;
}

bool StreamRead::color(QDataStream& in, QColor& color)
{
    // Before the colour specs, a colour was one packed RGB value, which no byte can make invalid.
    if (in.version() < QDataStream::Qt_4_0) {
        in >> color;
        return in.status() == QDataStream::Ok;
    }
    // A spec byte, alpha, three components and a fifth value (Qt's layout); only a known spec is handed
    // to Qt's reader, which would keep any byte as the colour's spec.
    constexpr int StoredBytes = 11;
    char stored[StoredBytes];
    if (in.status() != QDataStream::Ok)
        return false;
    if (in.readRawData(stored, StoredBytes) != StoredBytes) {
        in.setStatus(QDataStream::ReadPastEnd);
        return false;
    }
    const qint8 spec = qint8(stored[0]);
    if (spec < qint8(QColor::Invalid) || spec > qint8(QColor::ExtendedRgb)) {
        in.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    QDataStream known(QByteArray::fromRawData(stored, StoredBytes));
    known.setVersion(in.version());
    known.setByteOrder(in.byteOrder());
    known >> color;
    return true;
}
