#pragma once

#include <QString>

// The newest release of the program as the data service announces it.
class QuorvelGUIReleaseInfoData
{
public:
    int major = 0;
    int minor = 0;
    int build = 0;
    QString setupFile;      // URL of the setup package
    QString releaseMessage; // release notes (HTML); empty when the service gave none

    // Whether (major, minor, build) is greater than the version, in that order of importance.
    bool isNewerThan(int versionMajor, int versionMinor, int versionPatch) const;
    // Whether (major, minor) alone is greater: a new version, whose window settings start afresh.
    bool isNewVersionThan(int versionMajor, int versionMinor) const;
};
