#include "layers/wells/XStationFolder.h"

XStationFolder::XStationFolder(XItem* parent, const QString& text)
    : XStateFolder(parent, text, 1, 1)
{
    m_TypeKey = QStringLiteral("Well");
}

int XStationFolder::type() const
{
    return 3003;
}
