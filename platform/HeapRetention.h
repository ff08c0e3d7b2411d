#pragma once

// How the process keeps the memory it frees. A series of a million records lives in over a hundred
// megabytes of small blocks; when the C library hands such pages back to the system as soon as they
// are freed, the next download, cache read or chart of a series touches every page afresh, and that
// first touch (a page fault and a zero-filled page) costs more than decoding the records on it. The
// GNU C library's allocator is told to keep up to 512 MiB freed at the top of its heap, to serve
// blocks under 64 MiB from the heap (where they are reused) rather than from mappings of their own,
// and to grow the heap 64 MiB at a time. What is kept goes back to the system where the program lets
// large data go (a layer removed, a viewer closed, a project closed or opened, a series downloaded):
// those places call giveBack.
class HeapRetention
{
public:
    HeapRetention() = delete;

    // Applies the settings once, at start-up; nothing outside the GNU C library.
    static void keepFreedMemory();

    // Hands the memory the process has freed back to the system (malloc_trim) once the application's
    // event loop runs again, so that what a destructor still releases after its call goes too;
    // requests made until then share one trim. Callable from any thread; without an application
    // object the trim runs at once. Nothing outside the GNU C library.
    static void giveBack();
};
