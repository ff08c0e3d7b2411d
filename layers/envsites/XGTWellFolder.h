#pragma once

#include "framework/XStateFolder.h"

// The "Monitoring Wells" folder: GeoTracker monitoring wells.
class XGTWellFolder : public XStateFolder
{
    Q_OBJECT
public:
    XGTWellFolder(XItem* parent, const QString& text);

    int type() const override;
};
