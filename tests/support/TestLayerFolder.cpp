/*
 * Holds the test layers of an object tree under the type key "TestLayer". restoreItem() rebuilds
 * an item from a stored stream and addLayer() makes one from given fields; both hand the new data
 * object to a TestLayerItem.
 */
#include "support/TestLayerFolder.h"

#include "framework/XObjectList.h"
#include "support/TestLayerData.h"
#include "support/TestLayerItem.h"

TestLayerFolder::TestLayerFolder(XObjectList* tree)
    : XFolder(tree, QStringLiteral("Test Layers"))
{
    m_TypeKey = TestLayerData::TypeKey;
    tree->m_Folders.append(this);
}

void TestLayerFolder::restoreItem(QDataStream& in)
{
    auto* data = new TestLayerData;
    data->read(in);
    new TestLayerItem(this, data);
}

TestLayerItem* TestLayerFolder::addLayer(const QString& name, const QString& note, int count,
    const QList<double>& values)
{
    auto* data = new TestLayerData;
    data->m_Name = name;
    data->m_Note = note;
    data->m_Count = count;
    data->m_Values = values;
    return new TestLayerItem(this, data);
}

QList<TestLayerItem*> TestLayerFolder::layers() const
{
    QList<TestLayerItem*> items;
    for (int i = 0; i < childCount(); ++i) {
        // Children of other types are left out.
        if (auto* item = dynamic_cast<TestLayerItem*>(child(i)))
            items << item;
    }
    return items;
}
