#pragma once

#include <QByteArray>
#include <QIODevice>

#include <memory>

// A write-only device that compresses what is written to it into the form of qCompress at the
// default level: a 4-byte big-endian size of the uncompressed data, then a zlib stream. The bytes
// equal those of qCompress over the same data, but the uncompressed data is never held whole: a
// cached block of a million records is compressed as it is written.
class DeflateDevice : public QIODevice
{
public:
    // Opens itself for writing.
    DeflateDevice();
    ~DeflateDevice() override;
    DeflateDevice(const DeflateDevice&) = delete;
    DeflateDevice& operator=(const DeflateDevice&) = delete;

    // Ends the stream and answers the compressed form; empty when compression failed or more than
    // the largest byte array (a size that fits 32 bits) was written. The device takes no more data.
    QByteArray finish();

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    // Compresses the pending bytes; Z_FINISH also ends the stream.
    bool compressPending(int flush);

    struct Stream;
    std::unique_ptr<Stream> m_Stream;
    QByteArray m_Pending;       // written, not yet handed to zlib
    QByteArray m_Output;        // the size placeholder, then the compressed bytes
    qint64 m_Written = 0;
    bool m_Failed = false;
    bool m_Finished = false;
};
