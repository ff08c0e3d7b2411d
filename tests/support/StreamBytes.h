#pragma once

#include "framework/ZObjectData.h"

#include <QByteArray>
#include <QDataStream>
#include <QRandomGenerator>
#include <QString>

// Objects with write(QDataStream&) and read(QDataStream&) written into bytes
// and read back in the stream version of project files.
class StreamBytes
{
public:
    StreamBytes() = delete;

    template <typename Object>
    static QByteArray of(Object& object)
    {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(ZObjectData::StreamVersion);
        object.write(out);
        return bytes;
    }

    // Reads the object; a layer's data object as the project reader does, after
    // the first type string that chose its folder. True when the stream was read
    // whole and nothing is left; status, when given, is the stream's status.
    template <typename Object>
    static bool read(Object& object, const QByteArray& bytes, bool afterTypeString,
                     QDataStream::Status* status = nullptr)
    {
        QDataStream in(bytes);
        in.setVersion(ZObjectData::StreamVersion);
        if (afterTypeString) {
            QString type;
            in >> type;
        }
        object.read(in);
        if (status)
            *status = in.status();
        return in.status() == QDataStream::Ok && in.atEnd();
    }

    // Bytes for a robustness test: up to 2000 random bytes, or a prefix of the valid bytes of random
    // length with one to eight bytes changed.
    static QByteArray damaged(const QByteArray& valid, QRandomGenerator& random, bool randomBytes)
    {
        QByteArray bytes;
        if (randomBytes) {
            bytes.resize(int(random.bounded(2000)));
            for (char& byte : bytes)
                byte = char(random.bounded(256));
            return bytes;
        }
        bytes = valid.left(int(random.bounded(valid.size() + 1)));
        const int flips = 1 + int(random.bounded(8));
        for (int i = 0; i < flips && !bytes.isEmpty(); ++i)
            bytes[int(random.bounded(bytes.size()))] = char(random.bounded(256));
        return bytes;
    }
};
