#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include "platform/HeapRetention.h"

// The home folder of a benchmark, made before its application object: HOME points into a temporary
// folder of the bench, so that the program's cache and settings files never go into the user's. A
// bench that shows no window also runs on the offscreen platform unless one is named. The process
// keeps the memory it frees as the program does (HeapRetention).
class BenchHome
{
public:
    enum Platform { AnyPlatform, Offscreen };

    explicit BenchHome(Platform platform)
    {
        HeapRetention::keepFreedMemory();
        if (platform == Offscreen && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("HOME", m_Folder.path().toUtf8());
    }

    QString path() const { return m_Folder.path(); }
    QString filePath(const QString& name) const { return m_Folder.filePath(name); }

private:
    QTemporaryDir m_Folder;
};
