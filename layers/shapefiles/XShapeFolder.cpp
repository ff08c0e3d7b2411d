#include "layers/shapefiles/XShapeFolder.h"

XShapeFolder::XShapeFolder(XItem* parent, const QString& text)
    : XStateFolder(parent, text, 2, 2)
{
    m_TypeKey = QStringLiteral("Shapefile");
}

int XShapeFolder::type() const
{
    return 3002;
}
