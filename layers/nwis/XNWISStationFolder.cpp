#include "layers/nwis/XNWISStationFolder.h"

XNWISStationFolder::XNWISStationFolder(XItem* parent, const QString& text)
    : XStateFolder(parent, text, 15, 15)
{
    m_TypeKey = QStringLiteral("NWISSWSTATION");
}

int XNWISStationFolder::type() const
{
    return 3013;
}
