// A failed store operation and its cause in words. SQLite reports a full disk (ENOSPC) as
// SQLITE_FULL, but a write refused by a file-size limit or a quota as a plain I/O error; the
// system error number kept for the file tells those apart from a failing disk.
#include "app/StoreError.h"

#include <cerrno>
#include <sqlite3.h>

StoreError::StoreError(int resultCode, int systemError, const QString& message)
    : m_ResultCode(resultCode), m_SystemError(systemError), m_Message(message)
{
    switch (resultCode & 0xff) {
    case SQLITE_OK:
        m_Cause = Cause::None;
        break;
    case SQLITE_FULL:
        m_Cause = Cause::DiskFull;
        break;
    case SQLITE_IOERR:
        m_Cause = systemError == ENOSPC || systemError == EFBIG || systemError == EDQUOT ? Cause::DiskFull
                                                                                        : Cause::DiskError;
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        m_Cause = Cause::InUse;
        break;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
        m_Cause = Cause::NoAccess;
        break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        m_Cause = Cause::Damaged;
        break;
    default:
        m_Cause = Cause::Other;
        break;
    }
}

StoreError::StoreError(Cause cause)
    : m_Cause(cause)
{
}

StoreError::Cause StoreError::cause() const
{
    return m_Cause;
}

QString StoreError::causeText() const
{
    switch (m_Cause) {
    case Cause::DiskFull:
        return QStringLiteral("The disk is full");
    case Cause::InUse:
        return QStringLiteral("The file is in use by another program");
    case Cause::NoAccess:
        return QStringLiteral("The file cannot be opened for writing");
    case Cause::Unreadable:
        return QStringLiteral("The file cannot be read");
    case Cause::Damaged:
        return QStringLiteral("The file is damaged");
    case Cause::DiskError:
        return QStringLiteral("The disk could not be read or written");
    case Cause::None:
    case Cause::Other:
        break;
    }
    return QStringLiteral("The file could not be written");
}
