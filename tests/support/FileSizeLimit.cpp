/*
 * Applies, and later restores, the soft RLIMIT_FSIZE and the SIGXFSZ handler, so that writes past
 * the size fail or kill the process.
 */
#include "support/FileSizeLimit.h"

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {
// SIGKILL, not the signal's own action, which would also write a core file.
void killOnOverrun(int)
{
    ::kill(::getpid(), SIGKILL);
}
} // namespace

FileSizeLimit::FileSizeLimit(qint64 bytes, Overrun overrun)
{
    rlimit limit {};
    // A negative size, or a failed read of the limit, leaves everything unchanged and isSet()
    // false.
    if (bytes < 0 || getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return;
    m_Previous = limit.rlim_cur;
    m_PreviousHandler = std::signal(SIGXFSZ, overrun == Kill ? killOnOverrun : SIG_IGN);
    limit.rlim_cur = rlim_t(bytes);
    m_Set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit {};
    if (m_Set && getrlimit(RLIMIT_FSIZE, &limit) == 0) {
        // Only the soft limit was lowered, so the hard limit read back still allows this.
        limit.rlim_cur = rlim_t(m_Previous);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (m_PreviousHandler != SIG_ERR)
        std::signal(SIGXFSZ, m_PreviousHandler);
}
