#pragma once

#include <QObject>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;

// The "&File" menu of the main window and the project-file commands. The
// object is a child of the main window and adds its menu to the window's
// menu bar when built.
class FileMenu : public QObject
{
    Q_OBJECT
public:
    explicit FileMenu(QMainWindow* window);
    ~FileMenu() override;

    // Whether the file exists and opens as a local store (opening adds the
    // store's base tables when they are missing).
    static bool canOpenProjectFile(const QString& path);

    QMenu* m_Menu;
    QAction* m_ExitAction;

public slots:
    // Closes the main window, which runs the program's orderly close (the
    // unsaved-changes question, settings, usage line, temporary files) and
    // so ends the program.
    void fileExit();
    void languageChange();

private:
    QMainWindow* m_Window;
};
