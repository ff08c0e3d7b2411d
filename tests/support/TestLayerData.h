#pragma once

#include "framework/ZObjectData.h"

#include <QList>
#include <QString>

#include <functional>

// The data object of the tests' own layer family: the base block and a few
// fields of its own, stored under the type key "TestLayer".
class TestLayerData : public ZObjectData
{
public:
    static const QString TypeKey;

    TestLayerData();

    void write(QDataStream& out) override;
    // Reads after the first type string, as the tree hands streams over.
    void read(QDataStream& in) override;

    QString m_Note;
    qint32 m_Count = 0;
    QList<double> m_Values;

    // Runs at the start of every write; tests fail or stop a save from there.
    static std::function<void(TestLayerData& data)> s_OnWrite;
};
