#include "layers/envsites/XGTWellFolder.h"

XGTWellFolder::XGTWellFolder(XItem* parent, const QString& text)
    : XStateFolder(parent, text, 12, 12)
{
    m_TypeKey = QStringLiteral("GeoTracker Wells");
}

int XGTWellFolder::type() const
{
    return 3012;
}
