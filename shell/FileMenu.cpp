#include "shell/FileMenu.h"

#include "app/ObjectStore.h"

#include <QFileInfo>

bool FileMenu::canOpenProjectFile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    ObjectStore store(path, false);
    return store.isUsable();
}
