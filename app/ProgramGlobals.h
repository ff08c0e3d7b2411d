#pragma once

#include <QString>

// Program-wide values that start-up fills before the application state is
// built and that outlive every window.

// Version of the program, from the third line of "/version.txt".
extern int g_VersionMajor;
extern int g_VersionMinor;
extern int g_VersionPatch;

// Name of the local computer, kept by localHostName on its first success.
extern QString g_HostName;
