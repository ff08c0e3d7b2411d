#include "app/XUtility.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/ZPolygon2D.h"
#include "framework/ZPoint2D.h"
#include "shell/Mainform.h"

#include <QDir>
#include <QFileInfo>
#include <QList>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <functional>

namespace {

const char* const ShapefileDriver = "ESRI Shapefile";

// Deletes the component files of the shapefile at path, those named with its
// complete base name and a component suffix ("my.roads.shp" -> "my.roads.dbf",
// "my.roads.shp.xml"...); other files of the folder, such as "my.roads.txt" or
// the shapefile "my.shp", stay.
void removeShapefileComponents(const QString& path)
{
    static const QStringList components = { "shp", "shx", "dbf", "prj", "sbn", "sbx", "fbn", "fbx", "ain", "aih",
        "ixs", "mxs", "atx", "cpg", "qix" };
    const QFileInfo target(path);
    const QString prefix = target.completeBaseName() + QLatin1Char('.');
    const QDir folder = target.absoluteDir();
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden)) {
        const QString name = entry.fileName();
        if (!name.startsWith(prefix))
            continue;
        const QString suffix = name.mid(prefix.size()).toLower();
        if (components.contains(suffix) || suffix.contains(QLatin1String("shp.xml")))
            QFile::remove(entry.absoluteFilePath());
    }
}

void warn(const QString& text)
{
    QWidget* parent = g_AppData ? g_AppData->m_MainForm : nullptr;
    const QString title = g_AppData ? g_AppData->m_ApplicationName : QString();
    XPrompt::warning(parent, title, text, QMessageBox::Ok);
}

// Creates the shapefile with one text field "Name" and hands its layer to
// addFeatures; the data source is closed in every case.
bool writeShapefile(const QString& path, const char* layerName, OGRwkbGeometryType type,
    const std::function<bool(OGRLayer*)>& addFeatures)
{
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(ShapefileDriver);
    if (!driver) {
        warn(QStringLiteral("%1 driver not available.\n").arg(QLatin1String(ShapefileDriver)));
        return false;
    }
    removeShapefileComponents(path);

    GDALDataset* dataset = driver->Create(path.toUtf8().constData(), 0, 0, 0, GDT_Unknown, nullptr);
    if (!dataset) {
        warn(QStringLiteral("Creation of shapefile failed.\n"));
        return false;
    }
    OGRLayer* layer = dataset->CreateLayer(layerName, nullptr, type, nullptr);
    if (!layer) {
        warn(QStringLiteral("Layer creation failed.\n"));
        GDALClose(dataset);
        return false;
    }
    OGRFieldDefn field("Name", OFTString);
    field.SetWidth(32);
    if (layer->CreateField(&field, TRUE) != OGRERR_NONE) {
        warn(QStringLiteral("Field creation failed.\n"));
        GDALClose(dataset);
        return false;
    }
    if (!addFeatures(layer)) {
        warn(QStringLiteral("Failed to create feature in shapefile.\n"));
        GDALClose(dataset);
        return false;
    }
    GDALClose(dataset);

    // The copied projection file places the map coordinates for other programs.
    const QFileInfo target(path);
    const QString prj = target.absolutePath() + QLatin1Char('/') + target.completeBaseName() + QStringLiteral(".prj");
    XUtility::copyFile(XUtility::programDataFolder() + QStringLiteral("/mercator_wgs84.prj"), prj);
    return true;
}

bool addFeature(OGRLayer* layer, const char* name, OGRGeometry* geometry)
{
    OGRFeature* feature = OGRFeature::CreateFeature(layer->GetLayerDefn());
    feature->SetField("Name", name);
    feature->SetGeometryDirectly(geometry);
    const bool ok = layer->CreateFeature(feature) == OGRERR_NONE;
    OGRFeature::DestroyFeature(feature);
    return ok;
}

} // namespace

QString XUtility::getShapefileSaveName()
{
    const QString filter = QStringLiteral("ESRI Shapefile Files (*.shp)");
    QString selectedFilter = filter;
    QWidget* parent = g_AppData ? g_AppData->m_MainForm : nullptr;
    const QString name = XPrompt::getSaveFileName(parent, QStringLiteral("Save As Shapefile"), QString(), filter,
        &selectedFilter);
    if (name.simplified().isEmpty())
        return QString();
    QDir::setCurrent(QFileInfo(name).absolutePath());
    removeShapefileComponents(name);
    return name;
}

bool XUtility::writePolylineShapefile(const QList<QList<ZPoint2D>>& lines, const QString& path)
{
    return writeShapefile(path, "polyline", wkbLineString, [&](OGRLayer* layer) {
        for (const QList<ZPoint2D>& line : lines) {
            auto geometry = new OGRLineString;
            for (const ZPoint2D& point : line)
                geometry->addPoint(point.x, point.y);
            if (!addFeature(layer, "polyline", geometry))
                return false;
        }
        return true;
    });
}

bool XUtility::writePolygonShapefile(const ZPolygon2D& polygon, const QString& path)
{
    return writeShapefile(path, "polygon", wkbPolygon, [&](OGRLayer* layer) {
        const QList<ZPoint2D>& points = polygon.m_Points;
        const QList<int>& starts = polygon.m_PartStarts;
        for (int part = 0; part < starts.size(); ++part) {
            const int first = qBound(0, starts[part], points.size());
            const int end = qBound(first, part + 1 < starts.size() ? starts[part + 1] : points.size(), points.size());
            auto geometry = new OGRPolygon;
            if (end > first) {
                auto ring = new OGRLinearRing;
                for (int i = first; i < end; ++i)
                    ring->addPoint(points[i].x, points[i].y);
                ring->addPoint(points[first].x, points[first].y);
                geometry->addRingDirectly(ring);
            }
            if (!addFeature(layer, "polygon", geometry))
                return false;
        }
        return true;
    });
}
