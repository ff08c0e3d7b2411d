/*
 * Runs one save, close and reopen cycle through the file menu: the save must return 0 and leave no
 * collection, and the reopened project must raise no prompt and hold the expected count.
 */
#include "support/CollectionRoundTrip.h"

#include "support/ProjectFileCycle.h"
#include "support/PromptRecorder.h"

#include <QTest>

void CollectionRoundTrip::verify(FileMenu& menu, const QString& path, const PromptRecorder& prompts,
    const std::function<int()>& count, int collections)
{
    QCOMPARE(ProjectFileCycle::saveAndClose(menu, path), 0);
    QCOMPARE(count(), 0);
    ProjectFileCycle::reopen(menu, path);
    QVERIFY2(prompts.texts().isEmpty(), qPrintable(prompts.texts().join('\n')));
    QCOMPARE(count(), collections);
}
