#include "layers/places/XPOIFolder.h"

XPOIFolder::XPOIFolder(QTreeWidget* tree, const QString& text)
    : XStateFolder(tree, text, 0, 0)
{
    m_TypeKey = QStringLiteral("Places");
}

int XPOIFolder::type() const
{
    return 3018;
}
