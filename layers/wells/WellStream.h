#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class QDataStream;

// Readers of the counted lists and maps of a well collection's stream that
// never trust the stored count: elements are read one by one without
// reserving room for the count, so a damaged or crafted count ends in a
// failed stream instead of a huge allocation. A list or map whose read
// fails is left empty and the stream keeps its failed status.
class WellStream
{
public:
    WellStream() = delete;

    static void readStringList(QDataStream& in, QStringList& list);
    // A map of class names to shown states: quint32 count, then (QString,
    // qint32) pairs.
    static void readClassMap(QDataStream& in, QMap<QString, int>& map);
    static void writeClassMap(QDataStream& out, const QMap<QString, int>& map);
    // The value of a qint32 / qint8 read from the stream (0 after a failure).
    static int readInt(QDataStream& in);
    static bool readByteFlag(QDataStream& in);
};
