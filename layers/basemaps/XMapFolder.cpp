#include "layers/basemaps/XMapFolder.h"

XMapFolder::XMapFolder(XItem* parent, const QString& text)
    : XStateFolder(parent, text, 3, 3)
{
    m_TypeKey = QStringLiteral("Aerial Photo");
}

int XMapFolder::type() const
{
    return 3000;
}
