#pragma once

#include <functional>

// How the process keeps the memory it frees. A series of a million records lives in over a hundred
// megabytes of small blocks; when the C library hands such pages back to the system as soon as they
// are freed, the next download, cache read or chart of a series touches every page afresh, and that
// first touch (a page fault and a zero-filled page) costs more than decoding the records on it. The
// GNU C library's allocator is told to keep up to 512 MiB freed at the top of its heap, to serve
// blocks under 64 MiB from the heap (where they are reused) rather than from mappings of their own,
// and to grow the heap 64 MiB at a time. What is kept goes back to the system where the program lets
// large data go (a layer removed, a viewer closed, a project closed or opened, a series downloaded):
// those places call giveBack. Within one operation of the user's (a viewer's open, a selection, the
// download of many sites) the requests wait for the operation's end, which gives back once: a trim
// walks the whole heap, and one per site of a bulk operation costs more than the operation saves.
class HeapRetention
{
public:
    HeapRetention() = delete;

    // Applies the settings once, at start-up; nothing outside the GNU C library.
    static void keepFreedMemory();

    // Hands the memory the process has freed back to the system (malloc_trim). Inside an operation on
    // the application's thread, at the end of the outermost one; otherwise once the application's
    // event loop runs again, so that what a destructor still releases after its call goes too.
    // Requests made until then share one trim. Callable from any thread; without an application
    // object the trim runs at once. Nothing outside the GNU C library.
    static void giveBack();

    // The start and the end of an operation, on the application's thread. Operations nest; when the
    // outermost ends after a request, the memory goes back at once, also for a trim still waiting for
    // the event loop, so that the trim falls within the operation (and under its wait cursor).
    static void beginOperation();
    static void endOperation();

    // An operation for as long as the object lives.
    class Operation
    {
    public:
        Operation() { beginOperation(); }
        ~Operation() { endOperation(); }
        Operation(const Operation&) = delete;
        Operation& operator=(const Operation&) = delete;
    };

    // Called on the trimming thread after every trim; tests count them with it. Empty: none.
    static void setTrimObserver(std::function<void()> observer);
};
