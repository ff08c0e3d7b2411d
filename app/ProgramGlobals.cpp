#include "app/ProgramGlobals.h"

int g_VersionMajor = 0;
int g_VersionMinor = 0;
int g_VersionPatch = 0;

QString g_HostName;

bool g_CloseCacheAfterUse = true;

PreferencesData g_Preferences;
