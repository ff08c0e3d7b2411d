#include "layers/wqp/XWQP_DMFolder.h"

XWQP_DMFolder::XWQP_DMFolder(XItem* parent, const QString& text)
    : XStateFolder(parent, text, 18, 18)
{
    m_TypeKey = QStringLiteral("WQP Data Map");
}

int XWQP_DMFolder::type() const
{
    return 3008;
}
