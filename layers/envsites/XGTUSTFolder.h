#pragma once

#include "framework/XStateFolder.h"

// The "Permitted UST Facilities" folder: permitted tank facilities.
class XGTUSTFolder : public XStateFolder
{
    Q_OBJECT
public:
    XGTUSTFolder(XItem* parent, const QString& text);

    int type() const override;
};
