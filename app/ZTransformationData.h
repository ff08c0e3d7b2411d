#pragma once

#include <QtGlobal>

#include <array>

class QDataStream;

// The coefficient block every persisted data object carries. Nothing
// computes with it: it is read from a project and written back unchanged.
class ZTransformationData
{
public:
    static constexpr int CoefficientCount = 14;

    ZTransformationData() = default;
    virtual ~ZTransformationData();

    // Coefficient n at index n - 1; coefficients 4 and 11 start at 1.
    std::array<double, CoefficientCount> m_Coefficients {
        0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0 };
    qint32 m_Integer = 0;
};

// Stream form, in the byte order and version the enclosing object stream
// has set: c2, c3, c1, c4, c12, c13, c14, c5 ... c11 as doubles, then the
// integer as a 32-bit integer; no version and no count of its own.
QDataStream& operator<<(QDataStream& out, const ZTransformationData& block);
QDataStream& operator>>(QDataStream& in, ZTransformationData& block);
