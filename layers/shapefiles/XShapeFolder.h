#pragma once

#include "framework/XStateFolder.h"

// The "Shapefiles" folder: shapefile layers.
class XShapeFolder : public XStateFolder
{
    Q_OBJECT
public:
    XShapeFolder(XItem* parent, const QString& text);

    int type() const override;
};
