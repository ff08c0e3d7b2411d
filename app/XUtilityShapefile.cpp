/*
 * Writes point lists to ESRI shapefiles through GDAL/OGR and asks the user for a save path.
 * ShapefileWriter::write receives a path, a layer name, a geometry type and a callback.
 * namedFeatures wraps the per-geometry callback so the layer first gets a 32-character Name field.
 * addFeature then stores each geometry under that name. getShapefileSaveName also makes the chosen
 * file's folder the process's current directory.
 */
#include "app/XUtility.h"

#include "app/GAppData.h"
#include "app/ShapefileWriter.h"
#include "app/XPrompt.h"
#include "app/ZPoint2D.h"
#include "app/ZPolygon2D.h"

#include <QDir>
#include <QFileInfo>
#include <QList>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <functional>

namespace {

// The one text field "Name" of the polyline and polygon shapefiles, then
// the features that addFeatures adds; each failure is warned of.
std::function<bool(OGRLayer*)> namedFeatures(const std::function<bool(OGRLayer*)>& addFeatures)
{
    return [addFeatures](OGRLayer* layer) {
        OGRFieldDefn field("Name", OFTString);
        field.SetWidth(32);
        if (layer->CreateField(&field, TRUE) != OGRERR_NONE) {
            ShapefileWriter::warn(QStringLiteral("Field creation failed.\n"));
            return false;
        }
        if (!addFeatures(layer)) {
            ShapefileWriter::warn(QStringLiteral("Failed to create feature in shapefile.\n"));
            return false;
        }
        return true;
    };
}

bool addFeature(OGRLayer* layer, const char* name, OGRGeometry* geometry)
{
    OGRFeature* feature = OGRFeature::CreateFeature(layer->GetLayerDefn());
    feature->SetField("Name", name);
    // SetGeometryDirectly takes ownership, so DestroyFeature frees the geometry too and callers
    // must not delete it.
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
    QWidget* parent = GAppData::dialogParent();
    const QString name = XPrompt::getSaveFileName(parent, QStringLiteral("Save As Shapefile"), QString(), filter,
        &selectedFilter);
    // A cancelled or blank name returns an empty string and leaves the current directory
    // unchanged.
    if (name.simplified().isEmpty())
        return QString();
    QDir::setCurrent(QFileInfo(name).absolutePath());
    return name;
}

bool XUtility::writePolylineShapefile(const QList<QList<ZPoint2D>>& lines, const QString& path)
{
    return ShapefileWriter::write(path, "polyline", wkbLineString, namedFeatures([&](OGRLayer* layer) {
        // Each line becomes its own feature, and the first failure stops the rest.
        for (const QList<ZPoint2D>& line : lines) {
            auto geometry = new OGRLineString;
            for (const ZPoint2D& point : line)
                geometry->addPoint(point.x, point.y);
            if (!addFeature(layer, "polyline", geometry))
                return false;
        }
        return true;
    }));
}

bool XUtility::writePolygonShapefile(const ZPolygon2D& polygon, const QString& path)
{
    return ShapefileWriter::write(path, "polygon", wkbPolygon, namedFeatures([&](OGRLayer* layer) {
        const QList<ZPoint2D>& points = polygon.m_Points;
        const QList<int>& starts = polygon.m_PartStarts;
        // Each part becomes a separate polygon feature, not a ring of one multi-ring polygon.
        for (int part = 0; part < starts.size(); ++part) {
            const int first = qBound(0, starts[part], points.size());
            const int end = qBound(first, part + 1 < starts.size() ? starts[part + 1] : points.size(), points.size());
            auto geometry = new OGRPolygon;
            // An empty part still yields a feature whose polygon has no ring.
            if (end > first) {
                auto ring = new OGRLinearRing;
                for (int i = first; i < end; ++i)
                    ring->addPoint(points[i].x, points[i].y);
                // Repeats the first point to close the ring explicitly; for example, the part
                // (0,0),(1,0),(1,1) becomes four points ending at (0,0).
                ring->addPoint(points[first].x, points[first].y);
                geometry->addRingDirectly(ring);
            }
            if (!addFeature(layer, "polygon", geometry))
                return false;
        }
        return true;
    }));
}
