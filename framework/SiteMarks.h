#pragma once

#include <QString>

class VObject;

// What the point-site visuals draw alike around their sites: the start of
// a rebuild (collections emptied, nothing from a map scale on, the wait
// cursor without processing events), the refresh of the selection squares,
// the cross on the picked site (the canvas's highlight collection) and the
// yellow hover label (its probe collection).
class SiteMarks
{
public:
    SiteMarks() = delete;

    // Empties the visual's four collections. From hiddenFrom map units per
    // pixel on the visual's pick is released and false answered: nothing
    // is to be drawn.
    static bool beginRebuild(VObject* visual, double unitsPerPixel, double hiddenFrom, bool render);
    // Empties the visual's four collections. Without the application, or when the visual is not
    // drawable at this zoom (its pick is released then), false answered: nothing is to be drawn.
    static bool beginRebuild(VObject* visual, bool drawable, bool render);
    // The wait cursor unless it is shown already (no events processed);
    // true when set, for endWait.
    static bool beginWait();
    static void endWait(bool set);
    // The overlay collection leaves the main renderer, is drawn again
    // (drawOverlay) and comes back with a render.
    static void refreshOverlay(VObject* visual);
    // The selection cross centred on the point, of the half size.
    static void highlight(double centre[3], double halfSize, bool render);
    // Takes the hover label off the map (no render).
    static void clearHoverLabel();
    // The label at the anchor when the text is not empty, yellow unless a
    // colour (red, green, blue fractions) is given; then the map renders.
    // True when a label was placed.
    static bool showHoverLabel(const QString& text, double anchor[3], double scale, double opacity,
        const double* colour = nullptr);
};
