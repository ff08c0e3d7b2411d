/*
 * Writes the class-state map and reads single numbers for the well collection's stream code.
 */
#include "layers/wells/WellStream.h"

#include <QDataStream>

void WellStream::writeClassMap(QDataStream& out, const QMap<QString, int>& map)
{
    // The order Qt writes its maps in: greatest key first.
    out << quint32(map.size());
    // Iteration starts at constEnd, one past the last entry, so the iterator is stepped back
    // before each use.
    for (auto it = map.constEnd(); it != map.constBegin();) {
        --it;
        out << it.key() << qint32(it.value());
    }
}

int WellStream::readInt(QDataStream& in)
{
    // Starts at zero so a failed read returns 0.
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
