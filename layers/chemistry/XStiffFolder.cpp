#include "layers/chemistry/XStiffFolder.h"

XStiffFolder::XStiffFolder(XItem* parent, const QString& text)
    : XStateFolder(parent, text, 21, 21)
{
    m_TypeKey = QStringLiteral("Stiff Pattern Map");
}

int XStiffFolder::type() const
{
    return 3008;
}
