#include "framework/VObject.h"

VObject::VObject(ZObjectData* owner)
    : m_Owner(owner)
{
}

VObject::~VObject() = default;

void VObject::highlightFeature(const QString& featureId, bool render)
{
    Q_UNUSED(featureId);
    Q_UNUSED(render);
}
