#pragma once

#include <QString>

class ZObjectData;

// Base of every map visual: the VTK side of a layer.
class VObject
{
public:
    explicit VObject(ZObjectData* owner);
    virtual ~VObject();

    // Draws the selection mark of one feature; its props go into the
    // canvas's highlight collection. The base has no features to mark.
    virtual void highlightFeature(const QString& featureId, bool render);

    ZObjectData* m_Owner;   // the data object shown
};
