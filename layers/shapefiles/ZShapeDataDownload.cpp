// The download of a project shapefile from the data service into the user's
// folder "File/Shapefile/<name>/".
#include "layers/shapefiles/ZShapeData.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "service/fileDownloader.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <exception>

namespace {

// Restores the application's loading flag when it goes.
class ShapeDownloadLoadingFlag
{
public:
    // Remembers the flag as it was (false without application data) and sets it for the lifetime
    // of this object. Copying is deleted so that only one object restores the flag.
    ShapeDownloadLoadingFlag() : m_Old(g_AppData && g_AppData->m_Loading)
    {
        if (g_AppData)
            g_AppData->m_Loading = true;
    }
    ~ShapeDownloadLoadingFlag()
    {
        if (g_AppData)
            g_AppData->m_Loading = m_Old;
    }
    ShapeDownloadLoadingFlag(const ShapeDownloadLoadingFlag&) = delete;
    ShapeDownloadLoadingFlag& operator=(const ShapeDownloadLoadingFlag&) = delete;

private:
    bool m_Old;
};

} // namespace

QString ZShapeData::plainFileName(const QString& storedName)
{
    QString name = storedName;
    // Backslashes become slashes so both separators split the name: "a\b/c" gives "c". A name that
    // ends in a separator gives an empty text.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.section(QLatin1Char('/'), -1);
    // "." and ".." are refused so the folder cannot resolve to the shapefile root or to the folder
    // above it.
    return name == QLatin1String(".") || name == QLatin1String("..") ? QString() : name;
}

QString ZShapeData::downloadFolder() const
{
    const QString name = plainFileName(m_StoredFileName);
    if (!g_AppData || name.isEmpty())
        return QString();
    return QDir(g_AppData->GetUserDataFolder()).filePath(QStringLiteral("File/Shapefile/") + name);
}

QString ZShapeData::downloadPath(const QString& extension) const
{
    const QString folder = downloadFolder();
    // The plain name serves as both the folder name and the file name: name "c" with ".dbf" gives
    // "<folder>/c/c.dbf".
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + plainFileName(m_StoredFileName) + extension;
}

bool ZShapeData::NeedsDownload(const QString& extension)
{
    const QFileInfo local(downloadPath(extension));
    // A local file that is missing, or that was modified before the service's file date, needs
    // fetching. An empty path never exists, so it always counts as needing a download.
    return !local.exists() || local.lastModified() < m_FileDateTime;
}

bool ZShapeData::DownloadFromServer()
{
    // Held for the whole call, so every return, the catch included, restores the loading flag.
    const ShapeDownloadLoadingFlag loading;
    try {
        const QString folder = downloadFolder();
        if (folder.isEmpty() || !XUtility::makeDirectoryPath(folder)) {
            m_DownloadStatus = fileDownloader::StatusFailed;
            return false;
        }
        bool result = true;
        // The order matters. A failed ".shp" ends the call at once, the ".dbf" decides the result,
        // and the ".prj" comes last.
        for (const QString& extension : { QStringLiteral(".shp"), QStringLiteral(".dbf"), QStringLiteral(".prj") }) {
            // The projection is fetched only with a current table; it never fails the download.
            if (extension == QLatin1String(".prj") && !result)
                break;
            if (!NeedsDownload(extension))
                continue;
            // After run, the downloader's m_Status gives the outcome of this one file.
            fileDownloader downloader(GAppData::dialogParent(), m_ServerPath + extension, downloadPath(extension),
                                      DownloadChunkSize, QStringLiteral("Download ") + m_Name + extension);
            downloader.run();
            m_DownloadStatus = downloader.m_Status;
            if (extension == QLatin1String(".shp") && m_DownloadStatus != fileDownloader::StatusDone)
                return false;
            // A failed ".dbf" does not return at once. It makes the result false, which stops the
            // loop at the ".prj" step.
            if (extension == QLatin1String(".dbf"))
                result = m_DownloadStatus == fileDownloader::StatusDone;
        }
        // A failed ".prj" leaves its status in m_DownloadStatus, but the result stays true.
        return result;
    } catch (const std::exception&) {
        qWarning() << "Failded to download shapefile";
        return false;
    }
}
