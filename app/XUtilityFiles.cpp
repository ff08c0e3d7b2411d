#include "app/XUtility.h"

#include "platform/LinkedSaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool XUtility::isFileWritable(const QString& path)
{
    return QFileInfo(path).isWritable();
}

bool XUtility::copyFile(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // The copy goes to a temporary file that replaces the target only when
    // every byte was written, so a failed copy never leaves a cut target.
    LinkedSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    char buffer[16384];
    for (;;) {
        const qint64 read = in.read(buffer, sizeof buffer);
        if (read < 0) {
            out.cancelWriting();
            break;
        }
        if (read == 0)
            break;
        if (out.write(buffer, read) != read) {
            out.cancelWriting();
            break;
        }
    }
    return out.commit();
}

bool XUtility::makeDirectoryPath(const QString& path)
{
    const QString folder = QDir::cleanPath(QDir::fromNativeSeparators(path));
    if (QDir(folder).exists())
        return true;
    const int slash = folder.lastIndexOf(QLatin1Char('/'));
    // A single relative name is made in the current folder.
    const QString parent = slash < 0 ? QStringLiteral(".") : (slash == 0 ? QStringLiteral("/") : folder.left(slash));
    const QString name = slash < 0 ? folder : folder.mid(slash + 1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    if (!makeDirectoryPath(parent))
        return false;
    return QDir(parent).mkdir(name);
}

bool XUtility::removeDirectoryContents(const QString& path)
{
    QDir folder(path);
    if (!folder.exists())
        return false;
    // Hidden entries are files like any other here: a folder that still
    // holds them is not empty.
    const QDir::Filters filter = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    const QFileInfoList entries = folder.entryInfoList(filter);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir() && !entry.isSymLink()) {
            if (removeDirectoryContents(entry.absoluteFilePath()))
                folder.rmdir(entry.fileName());
        } else {
            // A link is removed itself; what it points to is left alone.
            QFile::remove(entry.absoluteFilePath());
        }
    }
    return folder.entryList(filter).isEmpty();
}
