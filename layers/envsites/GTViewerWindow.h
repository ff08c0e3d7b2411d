#pragma once

#include <QString>

class GTWellRecord;
class QHeaderView;
class QSplitter;
class QWidget;

// What the two GeoTracker viewer windows (levels and quality) share about their window: the saved
// position, size, splitter and table header states in the settings group of the viewer, and the
// flight of the map to the current well.
class GTViewerWindow
{
public:
    GTViewerWindow() = delete;

    enum : int { HeaderStateVersion = 4 };

    // Reads the group "<version>/<group>": the header states only when "HeaderStateVersion" is 4,
    // position and size only when all four keys exist, the splitter sizes (480 and 140 by default);
    // then the window is moved onto a screen.
    static void restore(QWidget* window, const QString& group, QSplitter* splitter, QHeaderView* controlHeader,
                        QHeaderView* dataHeader);
    // Writes the same keys and marks the project modified.
    static void save(const QWidget* window, const QString& group, const QSplitter* splitter,
                     const QHeaderView* controlHeader, const QHeaderView* dataHeader);
    // The map flies to the well at the point zoom scale (zoom) or at its present scale; without a
    // well "Pick a well first!".
    static void flyToWell(QWidget* parent, const GTWellRecord* well, bool zoom);
};
