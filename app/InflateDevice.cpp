#include "app/InflateDevice.h"

#include <QtEndian>

#include <zlib.h>

struct InflateDevice::Stream
{
    z_stream z{};
    bool started = false;
};

InflateDevice::InflateDevice(const QByteArray& block)
    : m_Stream(std::make_unique<Stream>())
    , m_Block(block)
{
    if (m_Block.size() < 4) {
        m_Damaged = true;
    } else {
        m_Claimed = qFromBigEndian<quint32>(m_Block.constData());
        z_stream& z = m_Stream->z;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(m_Block.constData() + 4));
        z.avail_in = uInt(m_Block.size() - 4);
        m_Stream->started = inflateInit(&z) == Z_OK;
        m_Damaged = !m_Stream->started;
        // The form of an empty value: the size 0 and no stream.
        m_Ended = m_Claimed == 0 && m_Block.size() == 4;
    }
    open(QIODevice::ReadOnly);
}

InflateDevice::~InflateDevice()
{
    if (m_Stream->started)
        inflateEnd(&m_Stream->z);
}

bool InflateDevice::readsWhole()
{
    char rest[4096];
    while (!m_Ended && !m_Damaged && read(rest, sizeof rest) > 0) {
    }
    return m_Ended && !m_Damaged && m_Produced == m_Claimed;
}

qint64 InflateDevice::readData(char* data, qint64 maxSize)
{
    if (m_Damaged)
        return -1;
    if (m_Ended || maxSize <= 0)
        return 0;
    z_stream& z = m_Stream->z;
    z.next_out = reinterpret_cast<Bytef*>(data);
    z.avail_out = uInt(qMin<qint64>(maxSize, 1 << 30));
    const uInt offered = z.avail_out;
    int code = Z_OK;
    do
        code = inflate(&z, Z_NO_FLUSH);
    while (code == Z_OK && z.avail_out == offered && z.avail_in > 0);
    const qint64 produced = offered - z.avail_out;
    m_Produced += produced;
    if (code == Z_STREAM_END) {
        m_Ended = true;
    } else if (code != Z_OK || (produced == 0 && z.avail_in == 0)) {
        // A damaged stream, or one cut short: its input ran out before its end.
        m_Damaged = true;
        return produced > 0 ? produced : -1;
    }
    // A stream that yields more than it claims is no block of this form.
    if (m_Produced > m_Claimed)
        m_Damaged = true;
    return produced;
}

qint64 InflateDevice::writeData(const char*, qint64)
{
    return -1;
}
