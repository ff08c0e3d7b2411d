#include "layers/chemistry/XPiperFolder.h"

XPiperFolder::XPiperFolder(XItem* parent, const QString& text)
    : XStateFolder(parent, text, 22, 22)
{
    m_TypeKey = QStringLiteral("Piper Diagram");
}

int XPiperFolder::type() const
{
    return 3024;
}
