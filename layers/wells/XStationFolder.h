#pragma once

#include "framework/XStateFolder.h"

// The "Wells" folder: the well collections of the project.
class XStationFolder : public XStateFolder
{
    Q_OBJECT
public:
    XStationFolder(XItem* parent, const QString& text);

    int type() const override;
};
