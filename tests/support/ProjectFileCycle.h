#pragma once

#include <QString>

class FileMenu;

// A project through the File menu as the layer tests cycle it: saved into a file and closed, then
// opened from the file again, each step followed by the deletions it defers.
class ProjectFileCycle
{
public:
    ProjectFileCycle() = delete;

    // The save's result (0 on success); the project is closed whatever it was.
    static int saveAndClose(FileMenu& menu, const QString& path);
    static void reopen(FileMenu& menu, const QString& path);
};
