/*
 * Decompresses a whole gzip stream held in memory and reports whether it reached the stream's end.
 */
#include "support/GzipBytes.h"

#include <zlib.h>

QByteArray GzipBytes::inflate(const QByteArray& bytes, bool* complete)
{
    z_stream z{};
    // 31 is 15 window bits plus 16, which makes zlib expect a gzip header and trailer.
    inflateInit2(&z, 31);
    QByteArray out;
    char buffer[16384];
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    z.avail_in = static_cast<uInt>(bytes.size());
    int rc = Z_OK;
    do {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        rc = ::inflate(&z, Z_NO_FLUSH);
        out.append(buffer, static_cast<int>(sizeof buffer - z.avail_out));
    } while (rc == Z_OK);
    inflateEnd(&z);
    if (complete)
        *complete = rc == Z_STREAM_END;
    return out;
}
