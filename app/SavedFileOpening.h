#pragma once

class QString;
class QWidget;

// Opens a file the program saved from the service (a library document, a report) with the desktop,
// unless the desktop would run it (DesktopLauncher::wouldRunProgram): its name comes from the
// service, so such a file stays saved and the user is told where it is.
class SavedFileOpening
{
public:
    SavedFileOpening() = delete;

    static void open(QWidget* owner, const QString& title, const QString& path);
};
