#pragma once

#include <QString>

#include <functional>

class PromptRecorder;

// The check of the site layers' shapefile export that a failed write leaves the old files alone.
class ShapefileKeptCheck
{
public:
    ShapefileKeptCheck() = delete;

    // Exports into a new folder "kept" below parent through exportShapefile (which runs the layer's
    // export, answered by prompts), lets changeLayer take a site away, then exports again with the
    // folder made read-only: the failure is reported and every file of the first export stays as it
    // was. Skips when the folder cannot be made read-only; the caller ends with this check.
    static void verify(PromptRecorder& prompts, const QString& parent, const std::function<void()>& exportShapefile,
        const std::function<void()>& changeLayer);
};
