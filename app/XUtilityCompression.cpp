// Payload compression: gzip streams of the data service's pages and of the grid requests, and the
// bounded inflation they share with the object store's blocks (output grows with what a stream really
// yields, up to a ceiling, never to a size the data merely claims).
#include "app/XUtility.h"

#include "soapStub.h"

#include <exception>
#include <limits>
#include <new>
#include <zlib.h>

namespace {

// Window bits of zlib for the gzip wrapper only.
constexpr int GzipWindowBits = 31;
// The first output space offered; it doubles with the output.
constexpr int FirstOutputRoom = 16384;
// The largest byte array Qt 5 holds (its size is an int), less the array's header.
constexpr qint64 MaxByteArrayBytes = std::numeric_limits<int>::max() - 64;

} // namespace

XUtility::InflateEnd XUtility::inflateBounded(const unsigned char* data, int size, int windowBits, qint64 ceiling,
                                              QByteArray& output, int* zlibCode)
{
    z_stream stream{};
    int code = inflateInit2(&stream, windowBits);
    if (code != Z_OK) {
        if (zlibCode)
            *zlibCode = code;
        return InflateEnd::NotStarted;
    }
    const qint64 start = output.size();
    ceiling = qBound<qint64>(0, ceiling, MaxByteArrayBytes - start);
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = data ? static_cast<uInt>(qMax(size, 0)) : 0;
    qint64 produced = 0;
    InflateEnd end = InflateEnd::Complete;
    try {
        for (;;) {
            // One byte of room beyond the ceiling shows a stream that goes on past it.
            const qint64 room = qMin<qint64>(qMax<qint64>(FirstOutputRoom, produced), ceiling + 1 - produced);
            // Reserved exactly: resize alone would round the array up to a power of two.
            const int wanted = static_cast<int>(start + produced + room);
            if (wanted > output.capacity())
                output.reserve(wanted);
            output.resize(wanted);
            stream.next_out = reinterpret_cast<Bytef*>(output.data() + start + produced);
            stream.avail_out = static_cast<uInt>(room);
            code = inflate(&stream, Z_NO_FLUSH);
            produced += room - stream.avail_out;
            if (produced > ceiling) {
                end = InflateEnd::PastCeiling;
                break;
            }
            if (code == Z_STREAM_END)
                break;
            if (code == Z_NEED_DICT || code == Z_DATA_ERROR || code == Z_STREAM_ERROR) {
                code = code == Z_NEED_DICT ? Z_DATA_ERROR : code;
                end = InflateEnd::Damaged;
                break;
            }
            if (code == Z_MEM_ERROR) {
                end = InflateEnd::OutOfMemory;
                break;
            }
            // Output space left over with the input used up: the stream was cut short.
            if (code == Z_BUF_ERROR || (stream.avail_out != 0 && stream.avail_in == 0)) {
                code = Z_BUF_ERROR;
                end = InflateEnd::InputEnded;
                break;
            }
        }
    } catch (const std::bad_alloc&) {
        code = Z_MEM_ERROR;
        end = InflateEnd::OutOfMemory;
    }
    inflateEnd(&stream);
    output.resize(static_cast<int>(start + qMin(produced, ceiling)));
    if (end != InflateEnd::Complete && zlibCode)
        *zlibCode = code;
    return end;
}

bool XUtility::inflater(const xsd__base64Binary& input, QByteArray& output)
{
    if (!input.__ptr || input.__size <= 0)
        return true;
    int code = Z_OK;
    switch (inflateBounded(input.__ptr, input.__size, GzipWindowBits, MaxInflatedPage, output, &code)) {
    case InflateEnd::Complete:
        return true;
    case InflateEnd::NotStarted:
        storeRunTimeLogEx(QStringLiteral("XUtility::inflater failed. inflateInit2 errcode = ") + QString::number(code));
        return false;
    case InflateEnd::PastCeiling:
        storeRunTimeLogEx(QStringLiteral("XUtility::inflater failed. The page inflates to more than %1 bytes.")
                              .arg(MaxInflatedPage));
        return false;
    default:
        storeRunTimeLogEx(QStringLiteral("XUtility::inflater failed. inflate errcode = ") + QString::number(code));
        return false;
    }
}

bool XUtility::deflater(const QByteArray& input, QByteArray& output)
{
    z_stream stream{};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.constData()));
    stream.avail_in = static_cast<uInt>(input.size());
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    try {
        stream.next_out = reinterpret_cast<Bytef*>(output.data());
        stream.avail_out = static_cast<uInt>(output.size());
        for (;;) {
            const int code = deflate(&stream, Z_FINISH);
            const int produced = output.size() - static_cast<int>(stream.avail_out);
            if (code == Z_STREAM_END) {
                output.resize(produced);
                deflateEnd(&stream);
                return true;
            }
            if (code != Z_OK) {
                deflateEnd(&stream);
                return false;
            }
            // The output is full: double it and offer the new half.
            output.resize(output.size() * 2);
            stream.next_out = reinterpret_cast<Bytef*>(output.data()) + produced;
            stream.avail_out = static_cast<uInt>(output.size() - produced);
        }
    } catch (const std::exception&) {
        deflateEnd(&stream);
        storeRunTimeLogEx(QStringLiteral("XUtility::deflater failed."));
        return false;
    }
}
