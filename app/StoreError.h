#pragma once

#include <QString>

// Why a local store operation failed: SQLite's result code, the system's error number of the
// file's last failed read or write, and SQLite's message; and the cause in words for a message
// box, so that a user reads "The disk is full" rather than a result code.
class StoreError
{
public:
    enum class Cause { None, DiskFull, InUse, NoAccess, Unreadable, Damaged, DiskError, Other };

    StoreError() = default;
    // A failure of SQLite: its primary or extended result code, the system error number (errno)
    // that SQLite kept for the file, 0 when none, and its message.
    StoreError(int resultCode, int systemError, const QString& message);
    // A failure found before SQLite was asked (a file that cannot be read, or removed).
    explicit StoreError(Cause cause);

    bool isError() const { return cause() != Cause::None; }
    int resultCode() const { return m_ResultCode; }
    int systemError() const { return m_SystemError; }
    QString message() const { return m_Message; }

    // A file-size limit or an exhausted quota stops a write as a full disk does, and is told so.
    Cause cause() const;
    // "The disk is full", "The file is in use by another program", ...
    QString causeText() const;

private:
    Cause m_Cause = Cause::None;
    int m_ResultCode = 0;
    int m_SystemError = 0;
    QString m_Message;
};
