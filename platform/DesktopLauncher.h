#pragma once

#include <QString>

// Hands a local file to the desktop, which opens it with the application the user chose for its
// type (tests register their own handler for "file" URLs with QDesktopServices).
class DesktopLauncher
{
public:
    DesktopLauncher() = delete;

    // False when the desktop could not open it.
    static bool openFile(const QString& path);
};
