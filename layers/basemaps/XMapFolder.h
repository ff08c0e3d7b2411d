#pragma once

#include "framework/XStateFolder.h"

// The "Aerial Photos" folder: the project's aerial-photo mosaics.
class XMapFolder : public XStateFolder
{
    Q_OBJECT
public:
    XMapFolder(XItem* parent, const QString& text);

    int type() const override;
};
