/*
 * Resolves request paths against the store's canonical root. It returns a canonical path only for
 * an existing regular file below that root.
 */
#include "devservice/FileStore.h"

#include <QDir>
#include <QFileInfo>

FileStore::FileStore(const QString& folder)
    : m_Root(QFileInfo(folder).canonicalFilePath())
{
}

QString FileStore::existingFile(const QString& requestedPath) const
{
    if (m_Root.isEmpty() || requestedPath.isEmpty() || requestedPath.contains(QChar(0)))
        return QString();
    QString relative = requestedPath;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo info(QDir(m_Root).filePath(relative));
    const QString canonical = info.canonicalFilePath(); // empty when it does not exist
    // Comparing canonical paths resolves ".." and links before the prefix test. The appended "/"
    // keeps a sibling such as "store2" from passing as inside "store", and the root itself fails
    // because it is no file.
    if (canonical.isEmpty() || !canonical.startsWith(m_Root + QLatin1Char('/')) || !QFileInfo(canonical).isFile())
        return QString();
    return canonical;
}
