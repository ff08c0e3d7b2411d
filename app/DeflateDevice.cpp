#include "app/DeflateDevice.h"

#include <QtEndian>

#include <limits>
#include <new>
#include <zlib.h>

namespace {

// Written bytes are gathered into pieces of this size before zlib sees them: fields come a few
// bytes at a time, and one call of deflate per field would cost more than the compression.
constexpr int DeflatePieceBytes = 256 * 1024;
// The largest size the 4-byte size field, and a Qt 5 byte array, can hold.
constexpr qint64 DeflateMaxBytes = std::numeric_limits<int>::max() - 64;

} // namespace

struct DeflateDevice::Stream
{
    z_stream z{};
};

DeflateDevice::DeflateDevice()
    : m_Stream(std::make_unique<Stream>())
{
    // qCompress: compress2 at the default level, a zlib wrapper and the default memory level.
    m_Failed = deflateInit(&m_Stream->z, Z_DEFAULT_COMPRESSION) != Z_OK;
    m_Pending.reserve(DeflatePieceBytes);
    m_Output.resize(4);
    open(QIODevice::WriteOnly);
}

DeflateDevice::~DeflateDevice()
{
    deflateEnd(&m_Stream->z);
}

QByteArray DeflateDevice::finish()
{
    if (!m_Finished) {
        m_Finished = true;
        m_Failed = m_Failed || !compressPending(Z_FINISH);
        deflateEnd(&m_Stream->z);
        m_Stream->z = z_stream{};
        close();
        if (m_Failed) {
            m_Output.clear();
        } else if (m_Written == 0) {
            // qCompress writes an empty value as its size alone.
            m_Output = QByteArray(4, '\0');
        } else {
            qToBigEndian<quint32>(quint32(m_Written), m_Output.data());
            m_Output.squeeze();
        }
    }
    return m_Output;
}

qint64 DeflateDevice::readData(char*, qint64)
{
    return -1;
}

qint64 DeflateDevice::writeData(const char* data, qint64 size)
{
    if (m_Finished || m_Failed || size < 0 || m_Written + size > DeflateMaxBytes) {
        m_Failed = true;
        return -1;
    }
    m_Written += size;
    qint64 left = size;
    while (left > 0) {
        const qint64 room = DeflatePieceBytes - m_Pending.size();
        const qint64 taken = qMin(room, left);
        m_Pending.append(data, int(taken));
        data += taken;
        left -= taken;
        if (m_Pending.size() == DeflatePieceBytes && !compressPending(Z_NO_FLUSH)) {
            m_Failed = true;
            return -1;
        }
    }
    return size;
}

bool DeflateDevice::compressPending(int flush)
{
    z_stream& z = m_Stream->z;
    z.next_in = reinterpret_cast<Bytef*>(m_Pending.data());
    z.avail_in = uInt(m_Pending.size());
    try {
        for (;;) {
            if (m_Output.capacity() - m_Output.size() < DeflatePieceBytes / 4) {
                // The output grows by doubling, within what a byte array can hold.
                const qint64 wanted =
                    qMin<qint64>(DeflateMaxBytes, qint64(m_Output.size()) + qMax(m_Output.size(), DeflatePieceBytes));
                if (wanted <= m_Output.size())
                    return false;
                m_Output.reserve(int(wanted));
            }
            const int start = m_Output.size();
            const int room = m_Output.capacity() - start;
            m_Output.resize(start + room);
            z.next_out = reinterpret_cast<Bytef*>(m_Output.data() + start);
            z.avail_out = uInt(room);
            const int code = deflate(&z, flush);
            m_Output.resize(start + room - int(z.avail_out));
            if (code == Z_STREAM_END)
                break;
            if (code != Z_OK && code != Z_BUF_ERROR)
                return false;
            // Without Z_FINISH deflate is done once it has taken all input and left output room.
            if (flush != Z_FINISH && z.avail_in == 0 && z.avail_out != 0)
                break;
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_Pending.resize(0);
    return true;
}
