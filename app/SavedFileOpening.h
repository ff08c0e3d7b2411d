#pragma once

class QString;
class QWidget;

// Opens a file with the desktop: a file the program saved (a library document or a report from the
// service, an exported workbook) or one already on the computer (a help document). A file the desktop
// would run (DesktopLauncher::wouldRunProgram) is not opened: a saved one's name may come from the
// service, so it stays saved and the user is told where it is. When no program opens the file the user
// is told so, with where the file is. A saved file that is not opened leaves the temporary files
// (GAppData::m_TempFiles), so that it is still where the message says once the program has closed.
class SavedFileOpening
{
public:
    SavedFileOpening() = delete;

    // How the messages speak of the file: just saved by the program, or there before.
    enum class Origin { Saved, Present };

    static void open(QWidget* owner, const QString& title, const QString& path, Origin origin = Origin::Saved);
};
