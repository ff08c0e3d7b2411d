#include "layers/wells/WellStream.h"

#include "framework/StreamStateSaver.h"

#include <QDataStream>

void WellStream::readStringList(QDataStream& in, QStringList& list)
{
    const StreamStateSaver state(in);
    list.clear();
    quint32 count = 0;
    in >> count;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QString text;
        in >> text;
        if (in.status() != QDataStream::Ok)
            break;
        list.append(text);
    }
    if (in.status() != QDataStream::Ok)
        list.clear();
}

void WellStream::readClassMap(QDataStream& in, QMap<QString, int>& map)
{
    const StreamStateSaver state(in);
    map.clear();
    quint32 count = 0;
    in >> count;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QString key;
        qint32 value = 0;
        in >> key >> value;
        if (in.status() != QDataStream::Ok)
            break;
        map.insert(key, value);
    }
    if (in.status() != QDataStream::Ok)
        map.clear();
}

void WellStream::writeClassMap(QDataStream& out, const QMap<QString, int>& map)
{
    // The order Qt writes its maps in: greatest key first.
    out << quint32(map.size());
    for (auto it = map.constEnd(); it != map.constBegin();) {
        --it;
        out << it.key() << qint32(it.value());
    }
}

int WellStream::readInt(QDataStream& in)
{
    qint32 value = 0;
    in >> value;
    return value;
}

bool WellStream::readByteFlag(QDataStream& in)
{
    qint8 flag = 0;
    in >> flag;
    return flag != 0;
}
