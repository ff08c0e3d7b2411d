// Opening a shapefile with OGR in place or through a temporary folder.
#include "layers/shapefiles/ShapefileSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cpl_conv.h>
#include <gdal_priv.h>

#include <string>

namespace {

// Sets SHAPE_RESTORE_SHX for this thread only while it lives; the option
// makes OGR write a missing ".shx" beside the ".shp" it opens.
class ShxRestoreOption
{
public:
    explicit ShxRestoreOption(bool restore)
    {
        if (!restore)
            return;
        m_Set = true;
        if (const char* old = CPLGetThreadLocalConfigOption("SHAPE_RESTORE_SHX", nullptr)) {
            m_HadOld = true;
            m_Old = old;
        }
        CPLSetThreadLocalConfigOption("SHAPE_RESTORE_SHX", "YES");
    }
    ~ShxRestoreOption()
    {
        if (m_Set)
            CPLSetThreadLocalConfigOption("SHAPE_RESTORE_SHX", m_HadOld ? m_Old.c_str() : nullptr);
    }
    ShxRestoreOption(const ShxRestoreOption&) = delete;
    ShxRestoreOption& operator=(const ShxRestoreOption&) = delete;

private:
    bool m_Set = false;
    bool m_HadOld = false;
    std::string m_Old;
};

// The path without its last suffix ("/a/Roads.SHP" -> "/a/Roads").
QString shapefileWithoutSuffix(const QString& path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    return suffix.isEmpty() ? path : path.left(path.size() - suffix.size() - 1);
}

// The part OGR pairs with a file of that base name: base + suffix in lower,
// then in upper case; empty when neither exists.
QString shapefilePartOgrFinds(const QString& base, const QString& suffix)
{
    for (const QString& candidate : { base + QLatin1Char('.') + suffix.toLower(),
                                      base + QLatin1Char('.') + suffix.toUpper() }) {
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return QString();
}

bool sameShapefilePath(const QString& a, const QString& b)
{
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

} // namespace

ShapefileSource::ShapefileSource(const QString& shpPath, const QString& dbfPath, bool ownFolder)
    : m_ShpPath(shpPath), m_DbfPath(dbfPath)
{
    if (!GetGDALDriverManager()->GetDriverByName("ESRI Shapefile"))
        GDALAllRegister();
    const bool dbfExists = QFileInfo::exists(dbfPath);
    if (!QFileInfo::exists(shpPath)) {
        if (dbfExists)
            open(dbfPath, false);
        return;
    }
    const QString base = shapefileWithoutSuffix(shpPath);
    const QString shx = shapefilePartOgrFinds(base, QStringLiteral("shx"));
    const QString pairedDbf = shapefilePartOgrFinds(base, QStringLiteral("dbf"));
    // OGR must pair the ".shp" with the chosen ".dbf", or with none when there is none.
    const bool dbfPaired = dbfExists ? !pairedDbf.isEmpty() && sameShapefilePath(pairedDbf, dbfPath)
                                     : pairedDbf.isEmpty();
    if (dbfPaired && !shx.isEmpty() && open(shpPath, false))
        return;
    if (dbfPaired && shx.isEmpty() && ownFolder && open(shpPath, true))
        return;
    openThroughTemporaryFolder(shx);
}

ShapefileSource::~ShapefileSource()
{
    if (m_Dataset)
        GDALClose(m_Dataset);
}

OGRLayer* ShapefileSource::layer() const
{
    return m_Dataset && m_Dataset->GetLayerCount() > 0 ? m_Dataset->GetLayer(0) : nullptr;
}

bool ShapefileSource::open(const QString& path, bool restoreIndex)
{
    static const char* const drivers[] = { "ESRI Shapefile", nullptr };
    const ShxRestoreOption option(restoreIndex);
    const QByteArray name = QFile::encodeName(path);
    m_Dataset = static_cast<GDALDataset*>(
        GDALOpenEx(name.constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers, nullptr, nullptr));
    return m_Dataset != nullptr;
}

bool ShapefileSource::openThroughTemporaryFolder(const QString& shxPath)
{
    m_Folder = std::make_unique<QTemporaryDir>();
    if (!m_Folder->isValid())
        return false;
    const QDir folder(m_Folder->path());
    const QString shp = folder.filePath(QStringLiteral("layer.shp"));
    // OGR reads the parts it is given; only a restored index is written, and
    // that goes into this folder beside a copy of the ".shp".
    const bool copied = shxPath.isEmpty()
        ? QFile::copy(m_ShpPath, shp)
        : QFile::link(QFileInfo(m_ShpPath).absoluteFilePath(), shp)
            && QFile::link(QFileInfo(shxPath).absoluteFilePath(), folder.filePath(QStringLiteral("layer.shx")));
    if (!copied)
        return false;
    if (QFileInfo::exists(m_DbfPath)) {
        if (!QFile::link(QFileInfo(m_DbfPath).absoluteFilePath(), folder.filePath(QStringLiteral("layer.dbf"))))
            return false;
        const QString cpg = shapefilePartOgrFinds(shapefileWithoutSuffix(m_DbfPath), QStringLiteral("cpg"));
        if (!cpg.isEmpty())
            QFile::link(QFileInfo(cpg).absoluteFilePath(), folder.filePath(QStringLiteral("layer.cpg")));
    }
    return open(shp, shxPath.isEmpty());
}
