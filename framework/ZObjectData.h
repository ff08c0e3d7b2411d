#pragma once

#include <QString>

class AttributeTableModel;
class XObjectItem;

// Base of every persisted data object of a layer: its type strings and the
// unique key by which the tree and the project file find it.
class ZObjectData
{
public:
    ZObjectData();
    virtual ~ZObjectData();

    // Fills the attribute table with one row per record; it runs inside the
    // model's reset. The base has no records and does nothing.
    virtual void FillAttributeTable(AttributeTableModel* model);

    QString m_Version;      // class version of the derived class
    QString m_ObjectType;   // first type string: selects the folder of a stored layer
    QString m_Name;         // display name of the layer
    QString m_Kind;
    QString m_SubKind;      // fourth type string
    QString m_GuidKey;      // unique key of the layer (braced UUID)
    XObjectItem* m_Item = nullptr;  // the tree item that shows the object; set by the family item
};
