#include "layers/envsites/XGTSiteFolder.h"

XGTSiteFolder::XGTSiteFolder(XItem* parent, const QString& text)
    : XStateFolder(parent, text, 10, 10)
{
    m_TypeKey = QStringLiteral("GeoTracker Site Map");
    m_SecondKey = QStringLiteral("GeoTracker Map");
}

int XGTSiteFolder::type() const
{
    return 3010;
}
