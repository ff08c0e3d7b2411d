#pragma once

#include "framework/XStateFolder.h"

// The "Raster Maps" folder: gridded maps.
class XRMFolder : public XStateFolder
{
    Q_OBJECT
public:
    XRMFolder(XItem* parent, const QString& text);

    int type() const override;
};
