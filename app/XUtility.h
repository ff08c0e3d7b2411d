#pragma once

#include <QString>

// Static helpers shared by every subsystem. The implementation is split by
// topic over the XUtility*.cpp files of this folder.
class XUtility
{
public:
    XUtility() = delete;

    // Wait cursor, always used as a pair around a long operation: the result
    // of setWaitCursor is handed to restoreCursor. Nested operations push the
    // wait cursor only once.
    static bool setWaitCursor();
    static void restoreCursor(bool& wasSet);

    // Whether the file information of the path says writable (false for a
    // path that does not exist).
    static bool isFileWritable(const QString& path);
};
