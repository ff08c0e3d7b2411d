#pragma once

#include <QByteArray>

// Plain zlib inflation of gzip streams for test checks, outside the program's own inflater (which
// reports failures to the service's run-time log).
class GzipBytes
{
public:
    GzipBytes() = delete;

    // The inflated bytes of one gzip member, as far as they go; complete tells whether the
    // member's end was reached.
    static QByteArray inflate(const QByteArray& bytes, bool* complete = nullptr);
};
