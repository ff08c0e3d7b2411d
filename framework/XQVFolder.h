#pragma once

#include "framework/XGroupFolder.h"

// The group of the program's own layer folders ("Quorvel"); its shown state
// reaches its folders when it is restored.
class XQVFolder : public XGroupFolder
{
    Q_OBJECT
public:
    XQVFolder(QTreeWidget* tree, const QString& text);

    int type() const override;
};
