#pragma once

#include <QString>

class InstanceGuard;

// The windows and actions start-up hands over to: the dialogs of the update path, the login, the main
// window and the first project. ProgramStartupSteps is the program's; tests put recorders in its place.
class StartupSteps
{
public:
    virtual ~StartupSteps() = default;

    // The update dialog with the release notes (empty: its own text); true when the user accepted.
    virtual bool confirmUpdate(const QString& releaseMessage) = 0;
    // The download dialog; true when the file was saved completely and verified.
    virtual bool downloadSetup(const QString& url, const QString& localFile, const QString& title) = 0;
    // The login dialog with the command-line project path; true when the user logged in.
    virtual bool login(const QString& projectPath) = 0;
    // One line of the service's usage log.
    virtual void logUsage(const QString& line) = 0;
    // Creates and shows the main window. Once its title names a loaded project configuration, the
    // guard announces this instance.
    virtual void showMainWindow(InstanceGuard& guard) = 0;
    // Opens the project file named on the command line; false when it was not opened.
    virtual bool openProjectFile(const QString& path) = 0;
    // A start without a project file: the project's lookup lists, the map-tile cache trimmed and the
    // project's default configuration.
    virtual void loadDefaultProject() = 0;
    // Runs the event loop until the main window closes; its result is the exit code.
    virtual int exec() = 0;
    // Destroys the main window (the first step of the shutdown).
    virtual void destroyMainWindow() = 0;
};
