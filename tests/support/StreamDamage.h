#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

// Damage of one field of a stream that a program's writer made, found by a marker value planted in
// the written object: a count set to what the bytes cannot hold, a colour given a spec no colour has.
class StreamDamage
{
public:
    StreamDamage() = delete;

    // Marker bytes in the form the project files store them (stream version 12, big-endian).
    static QByteArray doubles(double first, double second);
    static QByteArray text(const QString& text);
    static QByteArray colour(const QColor& colour);

    // Writes value as the quint32 at offset from the first occurrence of marker; false when the
    // marker is not there.
    static bool setCount(QByteArray& bytes, const QByteArray& marker, int offset, quint32 value);
    // The bytes that follow the quint32 at offset from marker: what a count there may take.
    static quint32 bytesAfter(const QByteArray& bytes, const QByteArray& marker, int offset);
    // Sets the spec byte of the stored colour marker; false when the colour is not there.
    static bool setColourSpec(QByteArray& bytes, const QColor& marker, char spec);
};
