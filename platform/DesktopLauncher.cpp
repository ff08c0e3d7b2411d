/*
 * Two stateless helpers. One hands a local file path, as a file URL, to the desktop's registered
 * handler. The other decides from the file name's suffix alone whether the desktop would run the
 * file instead of showing it.
 */
#include "platform/DesktopLauncher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

bool DesktopLauncher::openFile(const QString& path)
{
    // fromLocalFile encodes every character of the path; a text URL built by hand would not.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool DesktopLauncher::wouldRunProgram(const QString& fileName)
{
    static const QStringList suffixes {
        QStringLiteral("desktop"), QStringLiteral("sh"), QStringLiteral("bash"), QStringLiteral("csh"),
        QStringLiteral("ksh"), QStringLiteral("zsh"), QStringLiteral("py"), QStringLiteral("pl"),
        QStringLiteral("rb"), QStringLiteral("run"), QStringLiteral("bin"), QStringLiteral("appimage"),
        QStringLiteral("jar"), QStringLiteral("exe"), QStringLiteral("msi"), QStringLiteral("bat"),
        QStringLiteral("cmd"), QStringLiteral("com"), QStringLiteral("scr"), QStringLiteral("ps1"),
        QStringLiteral("vbs"), QStringLiteral("js"), QStringLiteral("deb"), QStringLiteral("rpm")};
    // suffix() is the text after the last dot, lowercased here. "Setup.tar.SH" gives "sh" and
    // returns true. "data.tar.gz" gives "gz", and a name without a dot gives an empty suffix; both
    // return false.
    return suffixes.contains(QFileInfo(fileName).suffix().toLower());
}
