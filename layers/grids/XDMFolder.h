#pragma once

#include "framework/XStateFolder.h"

// The "Scatter Maps" folder: data maps of classed values.
class XDMFolder : public XStateFolder
{
    Q_OBJECT
public:
    XDMFolder(XItem* parent, const QString& text);

    int type() const override;
};
