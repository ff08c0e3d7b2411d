#include "layers/grids/XRMFolder.h"

XRMFolder::XRMFolder(XItem* parent, const QString& text)
    : XStateFolder(parent, text, 23, 23)
{
    m_TypeKey = QStringLiteral("Gridded Map");
}

int XRMFolder::type() const
{
    return 3021;
}
