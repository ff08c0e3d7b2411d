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
    // Whether the desktop would run the file rather than show it (launchers, scripts, programs), by
    // its suffix in any letter case: such a file is saved but not opened.
    static bool wouldRunProgram(const QString& fileName);
};
