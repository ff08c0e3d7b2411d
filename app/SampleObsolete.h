#pragma once

#include <QColor>

class QDataStream;

// A sample colour and value that global-data blocks of version "1.01" carry
// at their end. Only read, to get past them; nothing writes it any more.
class SampleObsolete
{
public:
    SampleObsolete();
    virtual ~SampleObsolete();

    QColor m_Color = QColor(Qt::blue);
    int m_Value = 1;
};

// Stream form: the colour, the value and one more 32-bit integer, which is
// read and dropped.
QDataStream& operator>>(QDataStream& in, SampleObsolete& sample);
