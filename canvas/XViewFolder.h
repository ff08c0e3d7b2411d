#pragma once

#include "framework/XStateFolder.h"

// The "Views" folder: the saved views of the map.
class XViewFolder : public XStateFolder
{
    Q_OBJECT
public:
    XViewFolder(QTreeWidget* tree, const QString& text);

    int type() const override;
};
