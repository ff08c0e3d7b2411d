#include "layers/nwis/XNWISWellFolder.h"

XNWISWellFolder::XNWISWellFolder(XItem* parent, const QString& text)
    : XStateFolder(parent, text, 14, 14)
{
    m_TypeKey = QStringLiteral("NWISWELL");
}

int XNWISWellFolder::type() const
{
    return 3013;
}
