#pragma once

#include "framework/XStateFolder.h"

// The "Captions" folder: the text captions placed on the map.
class XCaptionFolder : public XStateFolder
{
    Q_OBJECT
public:
    XCaptionFolder(QTreeWidget* tree, const QString& text);

    int type() const override;
};
