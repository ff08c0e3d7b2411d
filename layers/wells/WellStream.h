#pragma once

#include <QMap>
#include <QString>

class QDataStream;

// The small stream pieces that the well collection's stream and its kin share: the class-state map
// in Qt's map form and the plain numbers read as ints and flags. (Counted lists and maps are read
// through StreamRead.)
class WellStream
{
public:
    WellStream() = delete;

    // A map of class names to shown states: quint32 count, then (QString,
    // qint32) pairs, greatest key first.
    static void writeClassMap(QDataStream& out, const QMap<QString, int>& map);
    // The value of a qint32 / qint8 read from the stream (0 after a failure).
    static int readInt(QDataStream& in);
    static bool readByteFlag(QDataStream& in);
};
