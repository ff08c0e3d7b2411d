#pragma once

#include "framework/XStateFolder.h"

// The "Stiff Pattern Maps" folder: Stiff-pattern layers.
class XStiffFolder : public XStateFolder
{
    Q_OBJECT
public:
    XStiffFolder(XItem* parent, const QString& text);

    int type() const override;
};
