/*
 * Tree folder grouping the NWIS layers, with item type 3013.
 */
#include "layers/nwis/XNWISFolder.h"

XNWISFolder::XNWISFolder(QTreeWidget* tree, const QString& text)
    : XGroupFolder(tree, text, 13, false)
{
}

int XNWISFolder::type() const
{
    return 3013;
}
