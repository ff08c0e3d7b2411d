/*
 * Group folder built with fixed base arguments and its own type number.
 */
#include "framework/XQVFolder.h"

XQVFolder::XQVFolder(QTreeWidget* tree, const QString& text)
    : XGroupFolder(tree, text, 20, true)
{
}

int XQVFolder::type() const
{
    return 3017;
}
