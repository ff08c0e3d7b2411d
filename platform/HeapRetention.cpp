#include "platform/HeapRetention.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void HeapRetention::keepFreedMemory()
{
#if defined(__GLIBC__)
    constexpr int MiB = 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, 64 * MiB);
    mallopt(M_TRIM_THRESHOLD, 512 * MiB);
    mallopt(M_TOP_PAD, 64 * MiB);
#endif
}
