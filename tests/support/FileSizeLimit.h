#pragma once

#include <QtGlobal>

// Lowers this process's limit on the size of the files it writes (RLIMIT_FSIZE), as a full disk
// stops a write, and lifts it again when destroyed; only the soft limit changes, so the process
// may lift it itself. A write past the limit fails (EFBIG, with SIGXFSZ ignored) or, with Kill,
// the process is killed inside that write (SIGKILL on SIGXFSZ). Set it in a child process, so
// that the test itself keeps writing its files and its log.
class FileSizeLimit
{
public:
    enum Overrun { Fail, Kill };

    explicit FileSizeLimit(qint64 bytes, Overrun overrun = Fail);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool isSet() const { return m_Set; }

private:
    bool m_Set = false;
    unsigned long long m_Previous = 0;
    void (*m_PreviousHandler)(int) = nullptr;
};
