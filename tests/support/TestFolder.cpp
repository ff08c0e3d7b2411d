/*
 * A folder that records, in an optional shared log, the caption of each folder whose restoreState
 * runs.
 */
#include "support/TestFolder.h"

TestFolder::TestFolder(QTreeWidget* tree, const QString& text, QStringList* log)
    : XFolder(tree, text)
    , restoreLog(log)
{
}

TestFolder::TestFolder(XItem* parent, const QString& text, QStringList* log)
    : XFolder(parent, text)
    , restoreLog(log)
{
}

void TestFolder::restoreState()
{
    if (restoreLog)
        restoreLog->append(text(0));
}
