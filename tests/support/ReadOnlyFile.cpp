/*
 * Clears the owner's write permission and, when the file still shows as writable, sets the
 * immutable flag with chattr; the destructor clears that flag only if setting it succeeded, then
 * restores owner read and write.
 */
#include "support/ReadOnlyFile.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

ReadOnlyFile::ReadOnlyFile(const QString& path)
    : m_Path(path)
{
    QFile::setPermissions(path, QFile::ReadOwner);
    if (QFileInfo(path).isWritable())
        m_Immutable = QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("+i"), path }) == 0;
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (m_Immutable)
        QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("-i"), m_Path });
    QFile::setPermissions(m_Path, QFile::ReadOwner | QFile::WriteOwner);
}

bool ReadOnlyFile::isReadOnly() const
{
    return !QFileInfo(m_Path).isWritable();
}
