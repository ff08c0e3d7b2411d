// Times the shapefile layer on large generated files:
//   bench_shapefileload [points] [polygons] [vertices per polygon]
// Writes a point and a polygon shapefile in UTM zone 10 with three attribute
// fields through OGR, then times loading each (read, conversion through the
// ".prj", attributes) and writing and reading its project stream.
#include "app/ProgramGlobals.h"
#include "layers/shapefiles/ZShapeData.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <cmath>
#include <cstdio>

namespace {

// Writes count features on a grid of 500 columns, 160 m apart. Each is a point, or a polygon of
// `vertices` vertices, with NAME, VALUE and ID set from its index.
bool writeBenchShapefile(const QString& path, OGRwkbGeometryType type, int count, int vertices)
{
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("ESRI Shapefile");
    GDALDatasetUniquePtr dataset(driver->Create(QFile::encodeName(path).constData(), 0, 0, 0, GDT_Unknown, nullptr));
    if (!dataset)
        return false;
    OGRSpatialReference utm10;
    utm10.importFromEPSG(26910);
    OGRLayer* layer = dataset->CreateLayer("bench", &utm10, type, nullptr);
    OGRFieldDefn name("NAME", OFTString);
    name.SetWidth(24);
    OGRFieldDefn value("VALUE", OFTReal);
    value.SetWidth(14);
    value.SetPrecision(4);
    OGRFieldDefn id("ID", OFTInteger);
    id.SetWidth(9);
    // CreateField returns OGRERR_NONE, which is zero, on success. Any other result therefore ends
    // the chain and fails the write, and a null layer is caught before any call is made on it.
    if (!layer || layer->CreateField(&name) || layer->CreateField(&value) || layer->CreateField(&id))
        return false;
    for (int i = 0; i < count; ++i) {
        OGRFeatureUniquePtr feature(OGRFeature::CreateFeature(layer->GetLayerDefn()));
        // 300000 points fill 600 rows of 500, which covers 80 km by 96 km.
        const double x = 560000.0 + (i % 500) * 160.0;
        const double y = 4250000.0 + (i / 500) * 160.0;
        if (type == wkbPoint) {
            OGRPoint point(x, y);
            feature->SetGeometry(&point);
        } else {
            OGRLinearRing ring;
            for (int v = 0; v < vertices; ++v) {
                const double angle = 2.0 * M_PI * v / vertices;
                // Subtracting the sine term makes the ring run clockwise. A 70 m radius keeps each
                // ring inside its 160 m cell.
                ring.addPoint(x + 70.0 * std::cos(angle), y - 70.0 * std::sin(angle));
            }
            // The first vertex is repeated at the end, so 40 vertices are stored as 41 points.
            ring.closeRings();
            OGRPolygon polygon;
            polygon.addRing(&ring);
            feature->SetGeometry(&polygon);
        }
        feature->SetField(0, QStringLiteral("feature %1").arg(i).toUtf8().constData());
        // Multiples of 0.125 are exact in binary and need at most three decimals, which fit the
        // field's precision of 4.
        feature->SetField(1, i * 0.125);
        feature->SetField(2, i);
        if (layer->CreateFeature(feature.get()) != OGRERR_NONE)
            return false;
    }
    return true;
}

// Times three steps in turn: loading the file, writing the layer to an in-memory project stream,
// and reading that stream back into a new object.
void timeLayer(const char* what, const QString& path)
{
    QElapsedTimer timer;
    ZShapeData data;
    data.m_UsePrj = 1;
    data.m_StoreInProject = 1;
    timer.start();
    data.LoadFromFile(path);
    const qint64 load = timer.elapsed();

    QByteArray bytes;
    timer.restart();
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(ZObjectData::StreamVersion);
        data.write(out);
    }
    const qint64 write = timer.elapsed();
    timer.restart();
    ZShapeData read;
    QDataStream in(bytes);
    in.setVersion(ZObjectData::StreamVersion);
    // The stream begins with a type string. It is read off here so that read() starts at the
    // layer's own data.
    QString type;
    in >> type;
    read.read(in);
    const qint64 readBack = timer.elapsed();
    std::printf("%-9s %8d records %8d values: load %6lld ms, stream %6.1f MB written %6lld ms, read %6lld ms\n", what,
                data.m_RecordCount, int(data.m_Values.size()), load, bytes.size() / 1e6, write, readBack);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // These are the defaults when no arguments are given: 300000 points and 30000 polygons of 40
    // vertices.
    const int points = args.value(1, QStringLiteral("300000")).toInt();
    const int polygons = args.value(2, QStringLiteral("30000")).toInt();
    const int vertices = args.value(3, QStringLiteral("40")).toInt();
    GDALAllRegister();
    if (!initWorldMercatorSRS()) {
        std::fprintf(stderr, "no world Mercator reference\n");
        return 1;
    }
    QTemporaryDir folder;
    const QString pointFile = folder.filePath(QStringLiteral("points.shp"));
    const QString polygonFile = folder.filePath(QStringLiteral("polygons.shp"));
    if (!writeBenchShapefile(pointFile, wkbPoint, points, 0)
        || !writeBenchShapefile(polygonFile, wkbPolygon, polygons, vertices)) {
        std::fprintf(stderr, "cannot write the shapefiles\n");
        return 1;
    }
    timeLayer("points", pointFile);
    timeLayer("polygons", polygonFile);
    return 0;
}
