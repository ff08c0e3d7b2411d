#pragma once

#include "framework/XObjectItem.h"

class TestLayerData;

// The tree item of the tests' layer family. Unlike the program's families it
// owns its data object and visual (a plain VObject), so that a closed project
// leaves nothing behind.
class TestLayerItem : public XObjectItem
{
public:
    TestLayerItem(XItem* parent, TestLayerData* data);
    ~TestLayerItem() override;

    TestLayerData* layer() const;
};
