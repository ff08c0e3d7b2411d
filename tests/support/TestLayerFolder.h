#pragma once

#include "framework/XFolder.h"

#include <QList>

class TestLayerItem;
class XObjectList;

// The folder of the tests' layer family, registered in an object tree like
// a family folder: it restores stored "TestLayer" streams as items.
class TestLayerFolder : public XFolder
{
public:
    // Adds itself to the tree's folders.
    explicit TestLayerFolder(XObjectList* tree);

    bool anyLegendVisible() override { return false; }
    void restoreItem(QDataStream& in) override;

    // A new layer with the given fields.
    TestLayerItem* addLayer(const QString& name, const QString& note, int count, const QList<double>& values);
    QList<TestLayerItem*> layers() const;
};
