#pragma once

#include <QtGlobal>

class QDataStream;

// The coefficient block every persisted data object carries. Nothing
// computes with it: it is read from a project and written back unchanged.
class ZTransformationData
{
public:
    ZTransformationData() = default;
    virtual ~ZTransformationData();

    double m_C1 = 0.0;
    double m_C2 = 0.0;
    double m_C3 = 0.0;
    double m_C4 = 1.0;
    double m_C5 = 0.0;
    double m_C6 = 0.0;
    double m_C7 = 0.0;
    double m_C8 = 0.0;
    double m_C9 = 0.0;
    double m_C10 = 0.0;
    double m_C11 = 1.0;
    double m_C12 = 0.0;
    double m_C13 = 0.0;
    double m_C14 = 0.0;
    qint32 m_Integer = 0;
};

// Stream form, in the byte order and version the enclosing object stream
// has set: c2, c3, c1, c4, c12, c13, c14, c5 ... c11 as doubles, then the
// integer as a 32-bit integer; no version and no count of its own.
QDataStream& operator<<(QDataStream& out, const ZTransformationData& block);
QDataStream& operator>>(QDataStream& in, ZTransformationData& block);
