/*
 * Builds the site group folder and reports type 3022, the same as the site folder.
 */
#include "layers/wqp/XNWQMCFolder.h"

XNWQMCFolder::XNWQMCFolder(QTreeWidget* tree, const QString& text)
    : XGroupFolder(tree, text, 16, true)
{
}

int XNWQMCFolder::type() const
{
    return 3022;
}
