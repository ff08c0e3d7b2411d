#pragma once

#include "framework/XStateFolder.h"

// The "Landsat Images" folder: vegetation-index images.
class XLSFolder : public XStateFolder
{
    Q_OBJECT
public:
    XLSFolder(XItem* parent, const QString& text);

    int type() const override;
};
