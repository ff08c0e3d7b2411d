#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

class QSize;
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

    // One key "geometry" holding QWidget::saveGeometry().
    static void restoreGeometry(QWidget* widget, const QString& group);
    static void saveGeometry(const QWidget* widget, const QString& group);
};
