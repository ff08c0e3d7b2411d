/*
 * Keeps the program's data folder: the path last set, or, while none is set, the "data" folder
 * beside the executable.
 */
#include "app/XUtility.h"

#include <QCoreApplication>

namespace {
QString g_ProgramDataFolder;
}

QString XUtility::programDataFolder()
{
    if (!g_ProgramDataFolder.isEmpty())
        return g_ProgramDataFolder;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data");
}

void XUtility::setProgramDataFolder(const QString& folder)
{
    g_ProgramDataFolder = folder;
}
