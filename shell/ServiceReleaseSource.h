#pragma once

#include "shell/ReleaseSource.h"

// The release as the data service announces it (GetLastQuorvelGUIReleaseInfo), asked through the
// GUI thread's proxy with the service account, user id 1 and no database name.
class ServiceReleaseSource : public ReleaseSource
{
public:
    bool fetch(QuorvelGUIReleaseInfoData& release, bool& found) override;
};
