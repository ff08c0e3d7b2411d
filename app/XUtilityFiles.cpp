#include "app/XUtility.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <filesystem>
#include <system_error>

bool XUtility::isFileWritable(const QString& path)
{
    return QFileInfo(path).isWritable();
}

bool XUtility::copyFile(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // The copy goes to a temporary file that replaces the target only when
    // every byte was written, so a failed copy never leaves a cut target.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    char buffer[16384];
    for (;;) {
        const qint64 read = in.read(buffer, sizeof buffer);
        if (read < 0) {
            out.cancelWriting();
            break;
        }
        if (read == 0)
            break;
        if (out.write(buffer, read) != read) {
            out.cancelWriting();
            break;
        }
    }
    return out.commit();
}

QString XUtility::linkedFile(const QString& path)
{
    namespace fs = std::filesystem;
    // As many links as the system follows itself before it gives up.
    constexpr int MaxLinks = 40;
    const auto text = [](const fs::path& file) { return QFile::decodeName(QByteArray::fromStdString(file.native())); };
    std::error_code error;
    fs::path file = fs::absolute(fs::path(QFile::encodeName(path).toStdString()), error);
    if (error)
        return path;
    for (int links = 0; links <= MaxLinks; ++links) {
        // The folder as the system reaches it, its own links followed: a relative target counts from
        // there, so that its ".." leaves the folder the link really lies in, not a linked folder that led
        // to it. A folder that does not exist leaves the name as it is, to fail where it is used.
        const fs::path folder = fs::canonical(file.parent_path(), error);
        if (error)
            return error == std::errc::too_many_symbolic_link_levels ? QString() : text(file);
        file = folder / file.filename();
        if (!fs::is_symlink(fs::symlink_status(file, error)))
            return text(file);
        const fs::path target = fs::read_symlink(file, error);
        if (error)
            return text(file);
        // An absolute target replaces the folder.
        file = folder / target;
    }
    return QString();
}

bool XUtility::makeDirectoryPath(const QString& path)
{
    const QString folder = QDir::cleanPath(QDir::fromNativeSeparators(path));
    if (QDir(folder).exists())
        return true;
    const int slash = folder.lastIndexOf(QLatin1Char('/'));
    // A single relative name is made in the current folder.
    const QString parent = slash < 0 ? QStringLiteral(".") : (slash == 0 ? QStringLiteral("/") : folder.left(slash));
    const QString name = slash < 0 ? folder : folder.mid(slash + 1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    if (!makeDirectoryPath(parent))
        return false;
    return QDir(parent).mkdir(name);
}

bool XUtility::removeDirectoryContents(const QString& path)
{
    QDir folder(path);
    if (!folder.exists())
        return false;
    // Hidden entries are files like any other here: a folder that still
    // holds them is not empty.
    const QDir::Filters filter = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    const QFileInfoList entries = folder.entryInfoList(filter);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir() && !entry.isSymLink()) {
            if (removeDirectoryContents(entry.absoluteFilePath()))
                folder.rmdir(entry.fileName());
        } else {
            // A link is removed itself; what it points to is left alone.
            QFile::remove(entry.absoluteFilePath());
        }
    }
    return folder.entryList(filter).isEmpty();
}
