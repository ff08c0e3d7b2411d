#pragma once

#include <QString>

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

    // One key "geometry" holding QWidget::saveGeometry().
    static void restoreGeometry(QWidget* widget, const QString& group);
    static void saveGeometry(const QWidget* widget, const QString& group);
};
