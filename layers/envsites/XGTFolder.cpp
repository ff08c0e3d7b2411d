/*
 * A group folder holding the environmental-site folders, reporting type 3009.
 */
#include "layers/envsites/XGTFolder.h"

XGTFolder::XGTFolder(QTreeWidget* tree, const QString& text)
    : XGroupFolder(tree, text, 9, false)
{
}

int XGTFolder::type() const
{
    return 3009;
}
