#pragma once

#include <QString>

#include <functional>

class FileMenu;
class PromptRecorder;

// The collections of a layer folder through the project file, alike for every family: the project
// saved into the file and closed, then opened from it again.
class CollectionRoundTrip
{
public:
    CollectionRoundTrip() = delete;

    // The save succeeds and leaves no collection; the reopened project shows no message and holds
    // `collections` collections again. count reads the folder's collections at each step.
    static void verify(FileMenu& menu, const QString& path, const PromptRecorder& prompts,
        const std::function<int()>& count, int collections);
};
