#pragma once

#include "framework/XStateFolder.h"

// The "Piper Diagrams" folder: Piper-site layers.
class XPiperFolder : public XStateFolder
{
    Q_OBJECT
public:
    XPiperFolder(XItem* parent, const QString& text);

    int type() const override;
};
