#pragma once

#include "app/PreferencesData.h"

#include <QString>

// Program-wide values that start-up fills before the application state is
// built and that outlive every window.

// Version of the program, from the third line of "/version.txt".
extern int g_VersionMajor;
extern int g_VersionMinor;
extern int g_VersionPatch;

// Name of the local computer, kept by localHostName on its first success.
extern QString g_HostName;

// Whether the cache file is opened and closed around every operation; from
// the second line of "/version.txt" ("true"), true when the file is missing.
extern bool g_CloseCacheAfterUse;

// The signed-in user's display preferences.
extern PreferencesData g_Preferences;
