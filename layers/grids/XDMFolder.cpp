#include "layers/grids/XDMFolder.h"

XDMFolder::XDMFolder(XItem* parent, const QString& text)
    : XStateFolder(parent, text, 8, 8)
{
    m_TypeKey = QStringLiteral("Data Map");
}

int XDMFolder::type() const
{
    return 3008;
}
