#pragma once

#include <QtGlobal>

class QDataStream;

// Small readers of the shapefile layer's project stream (its counts are checked
// through StreamRead).
class ShapeStream
{
public:
    ShapeStream() = delete;

    // A qint32, and a qint8 flag (non-zero), read from the stream; 0 and
    // false after a failure.
    static qint32 readInt(QDataStream& in);
    static bool readFlag(QDataStream& in);
    static void writeFlag(QDataStream& out, bool flag);
};
