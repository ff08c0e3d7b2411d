#include "canvas/XViewFolder.h"

XViewFolder::XViewFolder(QTreeWidget* tree, const QString& text)
    : XStateFolder(tree, text, 19, 19)
{
    m_TypeKey = QStringLiteral("View");
}

int XViewFolder::type() const
{
    return 3016;
}
