/*
 * Writes and reads the coefficient block in the fixed order of StoredOrder, then the integer, so a
 * block written here reads back into the same slots.
 */
#include "app/ZTransformationData.h"

#include <QDataStream>

namespace {
// The coefficients (numbered from 1) in the order the block stores them.
constexpr int StoredOrder[ZTransformationData::CoefficientCount] = { 2, 3, 1, 4, 12, 13, 14, 5, 6, 7, 8, 9, 10, 11 };
}

ZTransformationData::~ZTransformationData() = default;

QDataStream& operator<<(QDataStream& out, const ZTransformationData& b)
{
    // Numbers count from 1, so number 2 goes to index 1 and the first double in the stream is
    // m_Coefficients[1].
    for (int number : StoredOrder)
        out << b.m_Coefficients[number - 1];
    return out << b.m_Integer;
}

QDataStream& operator>>(QDataStream& in, ZTransformationData& b)
{
    for (int number : StoredOrder)
        in >> b.m_Coefficients[number - 1];
    return in >> b.m_Integer;
}
