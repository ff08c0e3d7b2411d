/*
 * write() first runs the optional s_OnWrite hook, then stores a "1.00" header, the base object
 * block, and the note, count and values. read() must take them back in that same order.
 */
#include "support/TestLayerData.h"

const QString TestLayerData::TypeKey = QStringLiteral("TestLayer");
std::function<void(TestLayerData& data)> TestLayerData::s_OnWrite;

TestLayerData::TestLayerData()
{
    m_ObjectType = TypeKey;
    m_Kind = QStringLiteral("Test");
}

void TestLayerData::write(QDataStream& out)
{
    if (s_OnWrite)
        s_OnWrite(*this);
    writeHeader(out, QStringLiteral("1.00"));
    ZObjectData::write(out);
    out << m_Note << m_Count << m_Values;
}

void TestLayerData::read(QDataStream& in)
{
    readHeader(in);
    ZObjectData::read(in);
    in >> m_Note >> m_Count >> m_Values;
}
