#pragma once

#include "framework/XStateFolder.h"

// The Water Quality Portal "Monitoring Sites" folder.
class XNWQMCSiteFolder : public XStateFolder
{
    Q_OBJECT
public:
    XNWQMCSiteFolder(XItem* parent, const QString& text);

    int type() const override;
};
