#pragma once

class XPiperFolder;
class XPiperItem;

// A Piper layer of the demo project for the map tests: the creation dialog
// answered with the demo wells' and stations' area and a wide time span, and
// the layer made through the folder's "Add...".
class PiperTestLayer
{
public:
    PiperTestLayer() = delete;

    // Every later "Add..." of a Piper folder takes the demo area; the
    // folder's own dialog comes back with restoreDialog.
    static void answerWithDemoArea();
    static void restoreDialog();
    // The new layer, null when the folder made none.
    static XPiperItem* add(XPiperFolder* folder);
};
