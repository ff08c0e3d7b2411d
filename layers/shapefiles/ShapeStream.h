#pragma once

#include <QtGlobal>

class QDataStream;

// Small readers of the shapefile layer's project stream. Counts read from a
// stream are never trusted: a count whose elements cannot fit into the bytes
// left fails the stream before anything is allocated for it.
class ShapeStream
{
public:
    ShapeStream() = delete;

    // Whether count elements of at least elementBytes bytes each fit into
    // what is left of the stream; otherwise the stream's status becomes
    // ReadCorruptData. A stream that failed already fits nothing; one whose
    // length is unknown is let through to fail at its end.
    static bool countFits(QDataStream& in, quint64 count, quint64 elementBytes);
    // A qint32, and a qint8 flag (non-zero), read from the stream; 0 and
    // false after a failure.
    static qint32 readInt(QDataStream& in);
    static bool readFlag(QDataStream& in);
    static void writeFlag(QDataStream& out, bool flag);
};
