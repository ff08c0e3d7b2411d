#include "canvas/XCaptionFolder.h"

XCaptionFolder::XCaptionFolder(QTreeWidget* tree, const QString& text)
    : XStateFolder(tree, text, 27, 27)
{
    m_TypeKey = QStringLiteral("Caption");
}

int XCaptionFolder::type() const
{
    return 3026;
}
