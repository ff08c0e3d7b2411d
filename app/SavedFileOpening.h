#pragma once

class QString;
class QWidget;

// Opens a file the program saved from the service (a library document, a report) with the desktop,
// unless the desktop would run it (DesktopLauncher::wouldRunProgram): its name comes from the
// service, so such a file stays saved and the user is told where it is. A file the desktop could not
// open is kept the same way, with the user told so. A kept file leaves the temporary files
// (GAppData::m_TempFiles), so that it is still where the message says once the program has closed.
class SavedFileOpening
{
public:
    SavedFileOpening() = delete;

    static void open(QWidget* owner, const QString& title, const QString& path);
};
