#include "app/SavedFileOpening.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "platform/DesktopLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>

namespace {

void keep(const QString& path)
{
    if (g_AppData)
        g_AppData->m_TempFiles.removeAll(path);
}

} // namespace

void SavedFileOpening::open(QWidget* owner, const QString& title, const QString& path)
{
    if (DesktopLauncher::wouldRunProgram(path)) {
        keep(path);
        XPrompt::information(owner, title,
            QCoreApplication::translate("SavedFileOpening",
                "The file was saved as\n%1\nIt is not opened here because opening it could run a program.")
                .arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (!DesktopLauncher::openFile(path)) {
        keep(path);
        XPrompt::warning(owner, title,
            QCoreApplication::translate("SavedFileOpening",
                "The file was saved as\n%1\nIt could not be opened: no program on this computer was found to open it.")
                .arg(QDir::toNativeSeparators(path)));
    }
}
