#include "platform/HeapRetention.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// A trim is posted to the application and has not run yet.
std::atomic<bool> trimPending { false };

void trim()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace

void HeapRetention::keepFreedMemory()
{
#if defined(__GLIBC__)
    constexpr int MiB = 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, 64 * MiB);
    mallopt(M_TRIM_THRESHOLD, 512 * MiB);
    mallopt(M_TOP_PAD, 64 * MiB);
#endif
}

void HeapRetention::giveBack()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        trim();
        return;
    }
    if (trimPending.exchange(true))
        return;
    QMetaObject::invokeMethod(
        app,
        [] {
            trimPending = false;
            trim();
        },
        Qt::QueuedConnection);
}
