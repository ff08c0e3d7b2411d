#pragma once

#include "framework/XGroupFolder.h"

// The group of the Water Quality Portal folders ("NWQMC - WQP"); its shown
// state reaches its folders when it is restored.
class XNWQMCFolder : public XGroupFolder
{
    Q_OBJECT
public:
    XNWQMCFolder(QTreeWidget* tree, const QString& text);

    int type() const override;
};
