/*
 * Opens a file with the desktop unless the desktop would run it, and tells the user where a file
 * stays when it is not opened.
 */
#include "app/SavedFileOpening.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "platform/DesktopLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>

namespace {

// Removes the path from the application's temporary files so it is still there after the program
// closes; does nothing while g_AppData is null.
void keep(const QString& path)
{
    if (g_AppData)
        g_AppData->m_TempFiles.removeAll(path);
}

QString text(const char* message, const QString& path)
{
    return QCoreApplication::translate("SavedFileOpening", message).arg(QDir::toNativeSeparators(path));
}

} // namespace

void SavedFileOpening::open(QWidget* owner, const QString& title, const QString& path, Origin origin)
{
    const bool saved = origin == Origin::Saved;
    // Checked before openFile, so a file that would run a program is never handed to the desktop.
    if (DesktopLauncher::wouldRunProgram(path)) {
        keep(path);
        XPrompt::information(owner, title, saved
            ? text("The file was saved as\n%1\nIt is not opened here because opening it could run a program.", path)
            : text("The file\n%1\nis not opened here because opening it could run a program.", path));
        return;
    }
    // A file that opens stays among the temporary files.
    if (!DesktopLauncher::openFile(path)) {
        keep(path);
        XPrompt::warning(owner, title, saved
            ? text("The file was saved as\n%1\nIt could not be opened: no program on this computer was found to "
                   "open it.", path)
            : text("The file\n%1\ncould not be opened: no program on this computer was found to open it.", path));
    }
}
