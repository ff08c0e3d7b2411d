#include "app/ZTransformationData.h"

#include <QDataStream>

ZTransformationData::~ZTransformationData() = default;

QDataStream& operator<<(QDataStream& out, const ZTransformationData& b)
{
    return out << b.m_C2 << b.m_C3 << b.m_C1 << b.m_C4 << b.m_C12 << b.m_C13 << b.m_C14 << b.m_C5 << b.m_C6
               << b.m_C7 << b.m_C8 << b.m_C9 << b.m_C10 << b.m_C11 << b.m_Integer;
}

QDataStream& operator>>(QDataStream& in, ZTransformationData& b)
{
    return in >> b.m_C2 >> b.m_C3 >> b.m_C1 >> b.m_C4 >> b.m_C12 >> b.m_C13 >> b.m_C14 >> b.m_C5 >> b.m_C6
              >> b.m_C7 >> b.m_C8 >> b.m_C9 >> b.m_C10 >> b.m_C11 >> b.m_Integer;
}
