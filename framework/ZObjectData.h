#pragma once

#include <QString>

// Base of every persisted data object of a layer: its type strings and the
// unique key by which the tree and the project file find it.
class ZObjectData
{
public:
    ZObjectData();
    virtual ~ZObjectData();

    QString m_Version;      // class version of the derived class
    QString m_ObjectType;   // first type string: selects the folder of a stored layer
    QString m_Name;         // display name of the layer
    QString m_Kind;
    QString m_SubKind;
    QString m_GuidKey;      // unique key of the layer (braced UUID)
};
