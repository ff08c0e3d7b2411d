/*
 * Parses "version.txt" line by line into the program globals; each read relies on the earlier
 * lines, so the file's lines must keep their order.
 */
#include "shell/VersionFile.h"

#include "app/ProgramGlobals.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTextStream>

void readVersionFile()
{
    readVersionFile(QCoreApplication::applicationDirPath());
}

void readVersionFile(const QString& folder)
{
    QFile file(folder + QStringLiteral("/version.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    in.setCodec("UTF-8");
    // The first line is read and discarded.
    in.readLine();
    g_CloseCacheAfterUse = in.readLine().contains(QStringLiteral("true"), Qt::CaseInsensitive);
    const QStringList parts = in.readLine().split(QLatin1Char('.'));
    int* const numbers[] = {&g_VersionMajor, &g_VersionMinor, &g_VersionPatch};
    // "3.2" sets major 3 and minor 2 and leaves the patch as it was; a part that is not a number
    // becomes 0.
    for (int i = 0; i < 3 && i < parts.size(); ++i)
        *numbers[i] = parts.at(i).trimmed().toInt();
    g_ServiceEndpoint = in.readLine().trimmed();
}
