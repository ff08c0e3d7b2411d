#pragma once

#include <QByteArray>
#include <QFile>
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

    // A memory figure of the process from /proc/self/status in MB: "VmRSS" the resident memory now,
    // "VmHWM" its peak so far; 0 when the figure cannot be read.
    static double memoryMB(const QByteArray& field)
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0.0;
        const QByteArray prefix = field + ':';
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (line.startsWith(prefix))
                return line.mid(prefix.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
        return 0.0;
    }

    QString path() const { return m_Folder.path(); }
    QString filePath(const QString& name) const { return m_Folder.filePath(name); }

private:
    QTemporaryDir m_Folder;
};
