#pragma once

class QuorvelGUIReleaseInfoData;

// Where start-up learns the newest release: one request per call, repeated by the caller.
class ReleaseSource
{
public:
    virtual ~ReleaseSource() = default;

    // False when the request failed. On success, found tells whether an answer held a release
    // record, which is then copied into release.
    virtual bool fetch(QuorvelGUIReleaseInfoData& release, bool& found) = 0;
};
