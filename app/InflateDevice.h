#pragma once

#include <QByteArray>
#include <QIODevice>

#include <memory>

// A read-only sequential device over a block in the form of qCompress (a 4-byte big-endian size,
// then a zlib stream) that inflates as it is read, so that the records of a cached block are read
// without the whole uncompressed block being held. The block's bytes must stay unchanged while the
// device reads them.
class InflateDevice : public QIODevice
{
public:
    // Opens itself for reading; a block shorter than its size field reads as damaged at once.
    explicit InflateDevice(const QByteArray& block);
    ~InflateDevice() override;
    InflateDevice(const InflateDevice&) = delete;
    InflateDevice& operator=(const InflateDevice&) = delete;

    bool isSequential() const override { return true; }

    // Whether the stream was damaged or ended before its claimed size.
    bool isDamaged() const { return m_Damaged; }
    // Reads what is left and answers whether the stream ended cleanly exactly at the size it
    // claims, as qUncompress demands of a whole block.
    bool readsWhole();

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    struct Stream;
    std::unique_ptr<Stream> m_Stream;
    QByteArray m_Block;
    qint64 m_Claimed = 0;
    qint64 m_Produced = 0;
    bool m_Ended = false;
    bool m_Damaged = false;
};
