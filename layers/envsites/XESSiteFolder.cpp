#include "layers/envsites/XESSiteFolder.h"

XESSiteFolder::XESSiteFolder(XItem* parent, const QString& text)
    : XStateFolder(parent, text, 10, 10)
{
    m_TypeKey = QStringLiteral("EnviroStor Site Map");
}

int XESSiteFolder::type() const
{
    return 3010;
}
