#pragma once

#include "framework/XGroupFolder.h"

// The group of the USGS NWIS folders ("USGS - NWIS").
class XNWISFolder : public XGroupFolder
{
    Q_OBJECT
public:
    XNWISFolder(QTreeWidget* tree, const QString& text);

    int type() const override;
};
