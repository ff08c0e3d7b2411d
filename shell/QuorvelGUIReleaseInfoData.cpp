/*
 * Compares the announced release with a given version by tuple ordering, where earlier fields
 * decide and later ones only break ties: release 2.1.0 is newer than 2.0.9, and 2.1.0 against
 * 2.1.0 is not.
 */
#include "shell/QuorvelGUIReleaseInfoData.h"

#include <tuple>

bool QuorvelGUIReleaseInfoData::isNewerThan(int versionMajor, int versionMinor, int versionPatch) const
{
    return std::make_tuple(major, minor, build) > std::make_tuple(versionMajor, versionMinor, versionPatch);
}

bool QuorvelGUIReleaseInfoData::isNewVersionThan(int versionMajor, int versionMinor) const
{
    return std::make_pair(major, minor) > std::make_pair(versionMajor, versionMinor);
}
