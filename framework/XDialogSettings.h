#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

class QHeaderView;
class QSize;
class QSplitter;
class QWidget;

// Where dialogs keep their place between runs: the INI file
// "QuorvelExplorer.ini" in the folder "Quorvel" of the home folder, in a group
// that begins with the application version (so a new version opens every
// dialog at its default place once). Every restore is followed by
// ensureWidgetOnScreen, whether or not anything was restored.
class XDialogSettings
{
public:
    XDialogSettings() = delete;

    // The settings file; its folder is created when missing.
    static QString fileName();
    // The application version, "/" and the dialog's group name.
    static QString versionGroup(const QString& name);

    // Four integer keys "x", "y" (frame position), "width", "height" (client
    // size); restored only when all four are present.
    static void restorePosition(QWidget* widget, const QString& group);
    static void savePosition(const QWidget* widget, const QString& group);
    // As restorePosition; without the four keys the widget takes the size and
    // is centred on the primary screen.
    static void restorePositionOrCenter(QWidget* widget, const QString& group, const QSize& size);

    // The open or closed groups of a grouped list as a setting: Qt's stream
    // form of a map from group id to 1 (open) or 0 (closed), a count and then
    // the entries from the largest key down. A value that does not read as
    // one gives no entries.
    static QByteArray groupStatesBytes(const QMap<int, int>& states);
    static QMap<int, int> groupStatesFromBytes(const QByteArray& bytes);

    // The layout of a site viewer: its splitter between chart and tables and, when both are given,
    // the header views of its control and data tables.
    struct ViewerLayout {
        QSplitter* splitter = nullptr;
        QHeaderView* controlHeader = nullptr;
        QHeaderView* dataHeader = nullptr;
        int chartHeight = 480;          // the splitter's sizes without saved ones
        int tablesHeight = 140;
        int headerStateVersion = 4;     // header states are restored only when saved in this version
    };
    // The four position keys as restorePosition (without the screen check, which follows the
    // restore), the splitter's sizes "spv0" and "spv1" and, with both header views,
    // "HeaderStateVersion", "ControlTableHorizontalHeaderState" and "DataTableHorizontalHeaderState"
    // in the version group of the name.
    static void restoreViewerLayout(QWidget* viewer, const QString& name, const ViewerLayout& layout);
    static void saveViewerLayout(const QWidget* viewer, const QString& name, const ViewerLayout& layout);

    // The sizes of a splitter's panes as "spv0", "spv1", ... in the group; a missing key gives the
    // pane's current width.
    static void restoreSplitterSizes(QSplitter* splitter, const QString& group);
    static void saveSplitterSizes(const QSplitter* splitter, const QString& group);

    // One key "geometry" holding QWidget::saveGeometry().
    static void restoreGeometry(QWidget* widget, const QString& group);
    static void saveGeometry(const QWidget* widget, const QString& group);
};
