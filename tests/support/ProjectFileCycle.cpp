/*
 * Saves and closes, or reopens, a project through the File menu, then delivers the pending
 * deleteLater requests so the objects the step removed are gone before the test looks.
 */
#include "support/ProjectFileCycle.h"

#include "shell/FileMenu.h"

#include <QCoreApplication>
#include <QEvent>

int ProjectFileCycle::saveAndClose(FileMenu& menu, const QString& path)
{
    const int saved = menu.saveProjectFile(path);
    menu.closeProject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return saved;
}

void ProjectFileCycle::reopen(FileMenu& menu, const QString& path)
{
    menu.openProjectFile(path);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
