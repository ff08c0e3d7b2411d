#pragma once

#include "framework/XStateFolder.h"

// The Water Quality Portal "Scatter Maps" folder: data maps of results.
class XWQP_DMFolder : public XStateFolder
{
    Q_OBJECT
public:
    XWQP_DMFolder(XItem* parent, const QString& text);

    int type() const override;
};
