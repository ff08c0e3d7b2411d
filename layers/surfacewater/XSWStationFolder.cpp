#include "layers/surfacewater/XSWStationFolder.h"

XSWStationFolder::XSWStationFolder(XItem* parent, const QString& text)
    : XStateFolder(parent, text, 7, 4)
{
    m_TypeKey = QStringLiteral("SWStation");
}

int XSWStationFolder::type() const
{
    return 3006;
}
