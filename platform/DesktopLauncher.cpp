#include "platform/DesktopLauncher.h"

#include <QDesktopServices>
#include <QUrl>

bool DesktopLauncher::openFile(const QString& path)
{
    // fromLocalFile encodes every character of the path; a text URL built by hand would not.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
