/*
 * Ties a test layer's data and its tree item to each other, gives the item a VObject, and deletes
 * both with the item.
 */
#include "support/TestLayerItem.h"

#include "framework/VObject.h"
#include "support/TestLayerData.h"

TestLayerItem::TestLayerItem(XItem* parent, TestLayerData* data)
    : XObjectItem(parent, data->m_Name)
{
    m_Data = data;
    data->m_Item = this;
    m_Visual = new VObject(data);
    m_Created = true;
}

TestLayerItem::~TestLayerItem()
{
    // The visual, made from the data, is deleted before the data.
    delete m_Visual;
    delete m_Data;
}

TestLayerData* TestLayerItem::layer() const
{
    return static_cast<TestLayerData*>(m_Data);
}
