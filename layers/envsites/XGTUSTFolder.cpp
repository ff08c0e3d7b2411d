#include "layers/envsites/XGTUSTFolder.h"

XGTUSTFolder::XGTUSTFolder(XItem* parent, const QString& text)
    : XStateFolder(parent, text, 11, 11)
{
    m_TypeKey = QStringLiteral("GeoTracker Permitted UST Map");
}

int XGTUSTFolder::type() const
{
    return 3011;
}
