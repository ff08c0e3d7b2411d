#include "platform/LinkedSaveFile.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

LinkedSaveFile::LinkedSaveFile(const QString& name)
{
    setName(name);
}

QString LinkedSaveFile::target(const QString& path)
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
        const fs::path linked = fs::read_symlink(file, error);
        if (error)
            return text(file);
        // An absolute target replaces the folder.
        file = folder / linked;
    }
    return QString();
}

void LinkedSaveFile::setName(const QString& name)
{
    const QString file = target(name);
    m_Loop = file.isEmpty();
    setFileName(m_Loop ? name : file);
}

bool LinkedSaveFile::open(OpenMode mode)
{
    if (m_Loop) {
        setErrorString(QString::fromLocal8Bit(std::strerror(ELOOP)));
        return false;
    }
    return QSaveFile::open(mode);
}
