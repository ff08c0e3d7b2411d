#include "layers/wqp/XNWQMCSiteFolder.h"

XNWQMCSiteFolder::XNWQMCSiteFolder(XItem* parent, const QString& text)
    : XStateFolder(parent, text, 17, 17)
{
    m_TypeKey = QStringLiteral("NWQMCSITE");
}

int XNWQMCSiteFolder::type() const
{
    return 3022;
}
