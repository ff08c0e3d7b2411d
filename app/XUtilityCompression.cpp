// Payload compression: gzip streams of the data service's pages and of the grid requests.
#include "app/XUtility.h"

#include "soapStub.h"

#include <exception>
#include <zlib.h>

namespace {

// Window bits of zlib for the gzip wrapper only.
constexpr int GzipWindowBits = 31;
constexpr int ChunkSize = 16384;

void logInflateError(int code)
{
    XUtility::storeRunTimeLogEx(QStringLiteral("XUtility::inflater failed. inflate errcode = ") + QString::number(code));
}

} // namespace

bool XUtility::inflater(const xsd__base64Binary& input, QByteArray& output)
{
    z_stream stream{};
    const int init = inflateInit2(&stream, GzipWindowBits);
    if (init != Z_OK) {
        storeRunTimeLogEx(QStringLiteral("XUtility::inflater failed. inflateInit2 errcode = ") + QString::number(init));
        return false;
    }
    if (!input.__ptr || input.__size <= 0) {
        inflateEnd(&stream);
        return true;
    }
    int code = Z_OK;
    try {
        stream.next_in = input.__ptr;
        stream.avail_in = static_cast<uInt>(input.__size);
        char chunk[ChunkSize];
        for (;;) {
            stream.next_out = reinterpret_cast<Bytef*>(chunk);
            stream.avail_out = ChunkSize;
            code = inflate(&stream, Z_NO_FLUSH);
            if (code == Z_NEED_DICT)
                code = Z_DATA_ERROR;
            if (code == Z_DATA_ERROR || code == Z_MEM_ERROR || code == Z_STREAM_ERROR)
                break;
            output.append(chunk, ChunkSize - static_cast<int>(stream.avail_out));
            if (code == Z_STREAM_END) {
                inflateEnd(&stream);
                return true;
            }
            // A chunk left unfilled before the end of the stream means the input ran out: the
            // stream was cut short, and the page it carried is incomplete.
            if (code == Z_BUF_ERROR || stream.avail_out != 0) {
                code = Z_BUF_ERROR;
                break;
            }
        }
    } catch (const std::exception&) {
        inflateEnd(&stream);
        storeRunTimeLogEx(QStringLiteral("XUtility::inflater failed."));
        return false;
    }
    inflateEnd(&stream);
    logInflateError(code);
    return false;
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
