#pragma once

// Whether the map animates: its camera flights and the fades of the search circle. The configuration
// file "quorvel.ini" beside the program may switch them off (group [Animation], Enabled=false, default
// true); a flight then goes straight to its end in one render and a fade shows its last opacity at
// once. The tests' configuration does so, since a test waits out every animation it starts.
class AnimationSettings
{
public:
    AnimationSettings() = delete;

    // Read from the configuration file at the first call.
    static bool enabled();
    // In place of the configuration file's setting: for the tests of the animations themselves.
    static void setEnabled(bool enabled);
};
