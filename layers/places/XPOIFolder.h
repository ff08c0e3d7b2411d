#pragma once

#include "framework/XStateFolder.h"

// The "Places" folder: the user's place collections.
class XPOIFolder : public XStateFolder
{
    Q_OBJECT
public:
    XPOIFolder(QTreeWidget* tree, const QString& text);

    int type() const override;
};
