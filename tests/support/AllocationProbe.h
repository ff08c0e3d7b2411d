#pragma once

// Watches the sizes a test program asks of malloc, realloc and calloc, so that a test shows that damaged
// input is read without allocating what it claims. The three functions defined below take the C library's
// place in the whole program: a test program includes this header in its one source only.

#include <atomic>
#include <cstddef>

extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_realloc(void* block, std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);

class AllocationProbe
{
public:
    AllocationProbe() = delete;

    // Starts watching; largestSinceStart() then tells the largest single request made since.
    static void start()
    {
        s_Largest = 0;
        s_Watching = true;
    }
    static std::size_t largestSinceStart() { return s_Largest; }
    static void stop() { s_Watching = false; }

    static void note(std::size_t size)
    {
        if (!s_Watching.load(std::memory_order_relaxed))
            return;
        std::size_t largest = s_Largest.load(std::memory_order_relaxed);
        while (size > largest && !s_Largest.compare_exchange_weak(largest, size)) {
        }
    }

private:
    static inline std::atomic<bool> s_Watching { false };
    static inline std::atomic<std::size_t> s_Largest { 0 };
};

// Under AddressSanitizer the sanitizer owns the allocation functions (memory it did not hand out
// cannot be freed through it): the probe then watches nothing, and a run limits single requests with
// ASAN_OPTIONS=max_allocation_size_mb instead.
#if !defined(__SANITIZE_ADDRESS__)
extern "C" void* malloc(std::size_t size) noexcept
{
    AllocationProbe::note(size);
    return __libc_malloc(size);
}

extern "C" void* realloc(void* block, std::size_t size) noexcept
{
    AllocationProbe::note(size);
    return __libc_realloc(block, size);
}

extern "C" void* calloc(std::size_t count, std::size_t size) noexcept
{
    AllocationProbe::note(count * size);
    return __libc_calloc(count, size);
}
#endif
