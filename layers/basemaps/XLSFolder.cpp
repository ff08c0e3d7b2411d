#include "layers/basemaps/XLSFolder.h"

XLSFolder::XLSFolder(XItem* parent, const QString& text)
    : XStateFolder(parent, text, 26, 26)
{
    m_TypeKey = QStringLiteral("Landsat Image");
}

int XLSFolder::type() const
{
    return 3025;
}
