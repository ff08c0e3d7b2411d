#pragma once

#include "framework/XStateFolder.h"

// The NWIS "Wells" folder: USGS well sites.
class XNWISWellFolder : public XStateFolder
{
    Q_OBJECT
public:
    XNWISWellFolder(XItem* parent, const QString& text);

    int type() const override;
};
