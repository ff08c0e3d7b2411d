#include "platform/HeapRetention.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <atomic>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// A trim is posted to the application and has not run yet.
std::atomic<bool> trimPending { false };
// Operations open on the application's thread, and whether one of them was asked to give back.
std::atomic<int> operationDepth { 0 };
bool requestedInOperation = false;
std::function<void()> trimObserver;

void trim()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    if (trimObserver)
        trimObserver();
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
    if (operationDepth > 0 && QThread::currentThread() == app->thread()) {
        requestedInOperation = true;
        return;
    }
    if (trimPending.exchange(true))
        return;
    QMetaObject::invokeMethod(
        app,
        [] {
            // An operation that ended meanwhile has done this trim already.
            if (trimPending.exchange(false))
                trim();
        },
        Qt::QueuedConnection);
}

void HeapRetention::beginOperation()
{
    ++operationDepth;
}

void HeapRetention::endOperation()
{
    if (operationDepth == 0 || --operationDepth > 0 || !requestedInOperation)
        return;
    requestedInOperation = false;
    trimPending = false;
    trim();
}

void HeapRetention::setTrimObserver(std::function<void()> observer)
{
    trimObserver = std::move(observer);
}
