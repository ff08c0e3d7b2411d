#pragma once

#include <QByteArray>
#include <QString>

// Writes a compound document (the OLE2 structured-storage container of the
// Excel 97-2003 format, version 3 with 512-byte sectors) that holds one
// stream under the root storage.
class CompoundFileWriter
{
public:
    // The container bytes. Streams shorter than the mini-stream cut-off (4096
    // bytes) must be padded by the caller, since this writer keeps every
    // stream in regular sectors; an empty result means the stream was too
    // short or the name longer than 31 characters.
    static QByteArray write(const QString& streamName, const QByteArray& stream);

    static const int SectorSize = 512;
    static const int MiniStreamCutoff = 4096;
};
