/*
 * Reads an obsolete sample from a stream: the colour via StreamRead, then two 32-bit integers,
 * keeping only the first.
 */
#include "app/SampleObsolete.h"

#include "app/StreamRead.h"

#include <QDataStream>

SampleObsolete::SampleObsolete() = default;

SampleObsolete::~SampleObsolete() = default;

QDataStream& operator>>(QDataStream& in, SampleObsolete& sample)
{
    qint32 value = 0;
    qint32 dropped = 0;
    StreamRead::color(in, sample.m_Color);
    in >> value >> dropped;
    sample.m_Value = value;
    return in;
}
