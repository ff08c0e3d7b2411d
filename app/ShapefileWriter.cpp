#include "app/ShapefileWriter.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cpl_string.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

namespace {

const char* const ShapefileDriver = "ESRI Shapefile";

bool isComponentSuffix(const QString& suffix)
{
    static const QStringList components = { "shp", "shx", "dbf", "prj", "sbn", "sbx", "fbn", "fbx", "ain", "aih",
        "ixs", "mxs", "atx", "cpg", "qix", "shp.xml" };
    return components.contains(suffix.toLower());
}

// The files of the folder named with the base name, a dot and a suffix, as
// suffixes ("my.roads" -> "shp", "dbf", "shp.xml"...).
QStringList suffixesOf(const QDir& folder, const QString& baseName)
{
    const QString prefix = baseName + QLatin1Char('.');
    QStringList suffixes;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name.startsWith(prefix))
            suffixes << name.mid(prefix.size());
    }
    return suffixes;
}

// A base name for the new files that no file of the folder uses: hidden,
// derived from the target's so that a left-over file shows where it belongs.
QString temporaryBaseName(const QDir& folder, const QString& baseName)
{
    for (;;) {
        const QString candidate = QStringLiteral(".%1.%2~")
                                      .arg(baseName)
                                      .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        if (suffixesOf(folder, candidate).isEmpty())
            return candidate;
    }
}

void removeFiles(const QDir& folder, const QString& baseName, const QStringList& suffixes)
{
    for (const QString& suffix : suffixes)
        QFile::remove(folder.filePath(baseName + QLatin1Char('.') + suffix));
}

// Puts the new component files in place of the old shapefile: each new file
// replaces the old one of its suffix, then the old components that the new
// shapefile lacks (an index, an old ".prj") go, so that no stale part
// describes the new data. Other files of the base name, such as "roads.txt",
// stay.
bool replaceComponents(const QDir& folder, const QString& temporaryBase, const QString& baseName)
{
    const QStringList written = suffixesOf(folder, temporaryBase);
    QStringList stale;
    for (const QString& suffix : suffixesOf(folder, baseName)) {
        if (isComponentSuffix(suffix) && !written.contains(suffix))
            stale << suffix;
    }
    bool replaced = true;
    for (const QString& suffix : written) {
        const QString target = folder.filePath(baseName + QLatin1Char('.') + suffix);
        QFile::remove(target);
        replaced = QFile::rename(folder.filePath(temporaryBase + QLatin1Char('.') + suffix), target) && replaced;
    }
    removeFiles(folder, baseName, stale);
    return replaced;
}

// Creates the data source and layer and hands the layer to fill; the data
// source is closed in every case. False after a failure (warned of by this
// function or by fill).
bool writeLayer(const QString& path, const char* layerName, OGRwkbGeometryType type,
    const std::function<bool(OGRLayer*)>& fill)
{
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(ShapefileDriver);
    if (!driver) {
        ShapefileWriter::warn(QStringLiteral("%1 driver not available.\n").arg(QLatin1String(ShapefileDriver)));
        return false;
    }
    GDALDataset* dataset = driver->Create(path.toUtf8().constData(), 0, 0, 0, GDT_Unknown, nullptr);
    if (!dataset) {
        ShapefileWriter::warn(QStringLiteral("Creation of shapefile failed.\n"));
        return false;
    }
    // Texts are written as UTF-8 and the .cpg says so; the driver's default code page would turn
    // every character outside Latin-1 into "?".
    CPLStringList options;
    options.SetNameValue("ENCODING", "UTF-8");
    OGRLayer* layer = dataset->CreateLayer(layerName, nullptr, type, options.List());
    if (!layer) {
        ShapefileWriter::warn(QStringLiteral("Layer creation failed.\n"));
        GDALClose(dataset);
        return false;
    }
    const bool filled = fill(layer);
    GDALClose(dataset);
    return filled;
}

} // namespace

bool ShapefileWriter::write(const QString& path, const char* layerName, int geometryType,
    const std::function<bool(OGRLayer*)>& fill)
{
    const QFileInfo target(path);
    const QDir folder = target.absoluteDir();
    const QString baseName = target.completeBaseName();
    const QString temporaryBase = temporaryBaseName(folder, baseName);
    const QString temporaryPath = folder.filePath(temporaryBase + QLatin1Char('.') + target.suffix());

    bool written = writeLayer(temporaryPath, layerName, static_cast<OGRwkbGeometryType>(geometryType), fill);
    if (written) {
        // The copied projection file places the map coordinates for other programs.
        XUtility::copyFile(XUtility::programDataFolder() + QStringLiteral("/mercator_wgs84.prj"),
            folder.filePath(temporaryBase + QStringLiteral(".prj")));
        written = replaceComponents(folder, temporaryBase, baseName);
        if (!written)
            ShapefileWriter::warn(QStringLiteral("Creation of shapefile failed.\n"));
    }
    removeFiles(folder, temporaryBase, suffixesOf(folder, temporaryBase));
    return written;
}

void ShapefileWriter::warn(const QString& text)
{
    QWidget* parent = GAppData::dialogParent();
    const QString title = GAppData::applicationName();
    XPrompt::warning(parent, title, text, QMessageBox::Ok);
}

bool ShapefileWriter::createFields(OGRLayer* layer, const Field* fields, int count)
{
    for (int i = 0; i < count; ++i) {
        OGRFieldDefn field(fields[i].name, fields[i].type);
        field.SetWidth(fields[i].width);
        if (layer->CreateField(&field, TRUE) != OGRERR_NONE)
            return false;
    }
    return true;
}

bool ShapefileWriter::addFeature(OGRLayer* layer, OGRFeature* feature)
{
    const bool added = layer->CreateFeature(feature) == OGRERR_NONE;
    OGRFeature::DestroyFeature(feature);
    if (!added)
        warn(QStringLiteral("Failed to create feature in shapefile.\n"));
    return added;
}
