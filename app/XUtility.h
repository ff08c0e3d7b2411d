#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class VObject;
class vtkPropCollection;
class vtkRenderer;

// Static helpers shared by every subsystem. The implementation is split by
// topic over the XUtility*.cpp files of this folder.
class XUtility
{
public:
    XUtility() = delete;

    // Wait cursor, always used as a pair around a long operation: the result
    // of setWaitCursor is handed to restoreCursor. Nested operations push the
    // wait cursor only once.
    static bool setWaitCursor();
    static void restoreCursor(bool& wasSet);

    // --- Pick, renderer and cursor helpers (XUtilityCursor.cpp, XUtilityPick.cpp) ---

    // Waits the given time while serving timers, network replies and
    // repaints; keyboard and mouse input stay queued until it returns.
    static void sleep(qint64 milliseconds);

    // Adds (removes) every prop of the collection to (from) the renderer;
    // with render, resets the clipping range and renders the map. Removal
    // also empties the collection. A null collection does nothing.
    static void addPropsToRenderer(vtkPropCollection* props, vtkRenderer* renderer, bool render);
    static void removePropsFromRenderer(vtkPropCollection* props, vtkRenderer* renderer, bool render);

    // Drops the highlight of the picked feature from the map and, while a
    // feature is picked, has its visual draw the highlight again.
    static void clearHighlight(bool render);
    // Forgets the pick when it belongs to the visual (a visual that goes
    // away calls it), shows the empty property table and clears the highlight.
    static void releasePick(VObject* visual, bool render);
    // Forgets the pick whatever it is, and renders.
    static void clearPick();

    // Whether the file information of the path says writable (false for a
    // path that does not exist).
    static bool isFileWritable(const QString& path);

    // --- File and small helpers (XUtilityFiles.cpp, XUtilityValues.cpp) ---

    // Copies a file. The target is replaced only by a complete copy: false
    // when the source cannot be read or the target cannot be written whole.
    static bool copyFile(const QString& source, const QString& target);
    // Creates the folder and its missing parents; true when it exists.
    static bool makeDirectoryPath(const QString& path);
    // Deletes everything inside the folder, sub-folders included; true when
    // the folder is empty afterwards. Symbolic links are removed, never
    // followed.
    static bool removeDirectoryContents(const QString& path);

    // Whether the text, blanks collapsed and trimmed, is a number within
    // bottom .. top in the default locale.
    static bool isValidDouble(const QString& text, double bottom, double top);
    // Index of the first item with exactly that text; 0 when none has it.
    static int findComboText(QComboBox* box, const QString& text);
    // Converts *value in place between the length units 0 metre,
    // 1 kilometre, 2 foot and 3 mile; false (value unchanged) for another unit.
    static bool convertLength(int fromUnit, int toUnit, double* value);
    // a == b, or |(a - b) / b| <= tolerance.
    static bool isNearlyEqual(double a, double b, double tolerance);
    // Well ids (decimal texts, in id-text order) that the checked well
    // collection of that caption displays, only the selected ones when asked.
    static QStringList getCollectionWellIds(const QString& collectionName, bool selectedOnly);
};
