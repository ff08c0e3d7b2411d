#pragma once

#include <QString>

#include <QList>

class GTWellRecord;
class QAbstractItemModel;
class QPointF;
class QHeaderView;
class QSplitter;
class QWidget;
class XTableView;

// What the two GeoTracker viewer windows (levels and quality) share about their window: the saved
// position, size, splitter and table header states in the settings group of the
// viewer, the progress shown while wells are added, and the flight of the map to the current well.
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
    // A data view set up as the site viewers' data pages are (SiteViewerPanes::setUpDataView).
    static void setUpDataView(XTableView* view, QAbstractItemModel* model, const QList<int>& widths,
                              bool movableColumns, int sortColumn);
    // Writes the same keys and marks the project modified.
    static void save(const QWidget* window, const QString& group, const QSplitter* splitter,
                     const QHeaderView* controlHeader, const QHeaderView* dataHeader);
    // The map flies to the well at the point zoom scale (zoom) or at its present scale; without a
    // well "Pick a well first!".
    static void flyToWell(QWidget* parent, const GTWellRecord* well, bool zoom);
    // The same for a map position; without one the warning.
    static void flyTo(QWidget* parent, const QPointF* position, bool zoom, const QString& warning);

    // The main window's progress while count wells are added: the message, one step per well, the
    // bar hidden for fewer than two wells, and the application's loading flag; all undone at the end.
    class AddingProgress
    {
    public:
        AddingProgress(int count, const QString& message);
        ~AddingProgress();
        AddingProgress(const AddingProgress&) = delete;
        AddingProgress& operator=(const AddingProgress&) = delete;
        void step();

    private:
        bool m_BarHidden;
    };
};
