#pragma once

#include <QString>

// The File menu's project-file commands.
class FileMenu
{
public:
    // Whether the file exists and opens as a local store (opening adds the
    // store's base tables when they are missing).
    static bool canOpenProjectFile(const QString& path);
};
