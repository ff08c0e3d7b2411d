#include "app/SavedFileOpening.h"

#include "app/XPrompt.h"
#include "platform/DesktopLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>

void SavedFileOpening::open(QWidget* owner, const QString& title, const QString& path)
{
    if (DesktopLauncher::wouldRunProgram(path)) {
        XPrompt::information(owner, title,
            QCoreApplication::translate("SavedFileOpening",
                "The file was saved as\n%1\nIt is not opened here because opening it could run a program.")
                .arg(QDir::toNativeSeparators(path)));
        return;
    }
    DesktopLauncher::openFile(path);
}
