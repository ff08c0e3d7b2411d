#include "framework/ZObjectData.h"

#include <QUuid>

ZObjectData::ZObjectData()
    : m_Version(QStringLiteral("1.0"))
    , m_GuidKey(QUuid::createUuid().toString())
{
}

ZObjectData::~ZObjectData() = default;

void ZObjectData::FillAttributeTable(AttributeTableModel* model)
{
    Q_UNUSED(model);
}
