// The project shapefiles of the demo file store: subbasin polygons (one with a
// hole, one of two rings), canal and aqueduct lines and monitoring-site
// points, each with its ".dbf" and ".prj", in UTM zone 10 on NAD83, written
// through OGR.
#include "devservice/DemoDataGenerator.h"

#include "devservice/DemoRandom.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cpl_string.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

namespace {

// A fixed seed, so the twelve monitoring sites land in the same places with the same depths on
// every run.
const quint64 kShapefileSeed = 0x5348504649ULL;

// One attribute field: name, OGR type, width and decimals.
struct DemoShapeField
{
    const char* name;
    OGRFieldType type;
    // Width and decimals become the .dbf column definition; for example, AREA_KM2 with 12 and 3
    // holds a value such as 4775.000.
    int width;
    int precision;
};

// One feature: its geometry as WKT and its values in field order (int,
// double, text or date).
struct DemoShapeFeature
{
    // OGR parses this as WKT, with coordinates in metres of the layer's UTM system.
    QString wkt;
    // Values are matched to fields by position: index i goes into the i-th field given to
    // writeDemoShapefile, so both lists must keep the same order.
    QVariantList values;
};

// Returns an empty string on success, or a message naming the first step that failed, and stops
// there. The dataset is held by GDALDatasetUniquePtr, so it is closed on every return path,
// including early ones, which can leave a partly written file behind after a failure.
QString writeDemoShapefile(const QString& path, OGRwkbGeometryType type, const QList<DemoShapeField>& fields,
                           const QList<DemoShapeFeature>& features, const QDate& updated)
{
    // The driver is found only after the drivers are registered, which writeShapefiles does first;
    // a null driver ends the write with a message.
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("ESRI Shapefile");
    if (!driver)
        return QStringLiteral("no shapefile driver");
    // Zero raster sizes and GDT_Unknown ask for a vector-only dataset. Given a .shp path, the
    // driver writes the .shp, .shx and .dbf, plus a .prj from the layer's spatial reference.
    GDALDatasetUniquePtr dataset(driver->Create(QFile::encodeName(path).constData(), 0, 0, 0, GDT_Unknown, nullptr));
    if (!dataset)
        return QStringLiteral("cannot create %1").arg(path);
    OGRSpatialReference utm10;
    // EPSG 26910 is NAD83 / UTM zone 10N, and this is what ends up in the .prj.
    utm10.importFromEPSG(26910);
    // A fixed table date, so that every run writes the same bytes.
    const QByteArray date = updated.toString(Qt::ISODate).toLatin1();
    // The option list is needed only during CreateLayer. It is freed right after that call, before
    // the null check, so it does not leak when the layer fails.
    char** options = CSLSetNameValue(nullptr, "DBF_DATE_LAST_UPDATE", date.constData());
    // The layer is named after the file without its extension, for example "subbasins" for
    // subbasins.shp.
    OGRLayer* layer = dataset->CreateLayer(QFileInfo(path).completeBaseName().toUtf8().constData(), &utm10, type,
                                           options);
    CSLDestroy(options);
    if (!layer)
        return QStringLiteral("cannot create the layer of %1").arg(path);
    for (const DemoShapeField& f : fields) {
        OGRFieldDefn field(f.name, f.type);
        field.SetWidth(f.width);
        field.SetPrecision(f.precision);
        // Fields are created in list order, and that order fixes the indices that the value loop
        // below writes to.
        if (layer->CreateField(&field) != OGRERR_NONE)
            return QStringLiteral("cannot create the field %1 of %2").arg(QLatin1String(f.name), path);
    }
    for (const DemoShapeFeature& f : features) {
        // The feature is built from the layer definition, so it carries every field created above.
        OGRFeatureUniquePtr feature(OGRFeature::CreateFeature(layer->GetLayerDefn()));
        OGRGeometry* geometry = nullptr;
        if (OGRGeometryFactory::createFromWkt(f.wkt.toLatin1().constData(), nullptr, &geometry) != OGRERR_NONE)
            return QStringLiteral("bad geometry %1").arg(f.wkt);
        // The feature takes ownership of the parsed geometry, so the geometry is not deleted here.
        feature->SetGeometryDirectly(geometry);
        for (int i = 0; i < f.values.size(); ++i) {
            const QVariant& value = f.values.at(i);
            // The branch follows the stored type. A QVariant made from a string literal holds a
            // QString and so falls through to the text branch. A date is set from its year, month
            // and day into the OFTDate field.
            if (value.userType() == QMetaType::QDate) {
                const QDate d = value.toDate();
                feature->SetField(i, d.year(), d.month(), d.day());
            } else if (value.userType() == QMetaType::Int) {
                feature->SetField(i, value.toInt());
            } else if (value.userType() == QMetaType::Double) {
                feature->SetField(i, value.toDouble());
            } else {
                // Every other type, strings included, is written as UTF-8 text.
                feature->SetField(i, value.toString().toUtf8().constData());
            }
        }
        // The unique pointer frees the feature at the end of each pass, after the layer has
        // written it.
        if (layer->CreateFeature(feature.get()) != OGRERR_NONE)
            return QStringLiteral("cannot write a feature of %1").arg(path);
    }
    return QString();
}

// Builds a closed WKT ring for an axis-aligned rectangle: (x0 y0), (x0 y1), (x1 y1), (x1 y0) and
// back to (x0 y0). The caller wraps the ring in POLYGON or MULTIPOLYGON.
QString demoRectangle(double x0, double y0, double x1, double y1)
{
    // Placeholders repeat because arg fills every occurrence of the lowest-numbered one, so x0
    // appears three times and y0 twice.
    return QStringLiteral("(%1 %2,%1 %4,%3 %4,%3 %2,%1 %2)").arg(x0).arg(y0).arg(x1).arg(y1);
}

} // namespace

// The four shapefiles are written in turn, and the first failure ends the run with its message in
// m_Error. Each AREA_KM2 matches its geometry: the Upper Valley is 65 × 75 km = 4875 km² minus the
// 10 × 10 km hole, giving 4775; the Delta Islands are 15 × 25 + 15 × 15 = 600; the Lower Valley is
// 70 × 35 = 2450.
bool DemoDataGenerator::writeShapefiles()
{
    // Registers the drivers so that GetDriverByName can find the shapefile driver.
    GDALAllRegister();
    const QString folder = m_Folder + QStringLiteral("/store/Shapefiles/");
    // mkpath creates Shapefiles and its Boundaries subfolder in one call; the other three
    // shapefiles go directly into Shapefiles.
    if (!QDir().mkpath(folder + QStringLiteral("Boundaries"))) {
        m_Error = QStringLiteral("cannot create the shapefile folder");
        return false;
    }

    // Subbasins: the upper valley around a reservoir (a hole), the delta
    // islands (one record of two rings) and the lower valley.
    QString error = writeDemoShapefile(
        folder + QStringLiteral("Boundaries/subbasins.shp"), wkbPolygon,
        {{"NAME", OFTString, 40, 0}, {"BASIN_ID", OFTInteger, 6, 0}, {"AREA_KM2", OFTReal, 12, 3},
         {"UPDATED", OFTDate, 8, 0}},
        {{QStringLiteral("POLYGON(%1,%2)")
              .arg(demoRectangle(575000, 4330000, 640000, 4405000), demoRectangle(600000, 4360000, 610000, 4370000)),
          {"Upper Valley", 101, 4775.0, QDate(2021, 6, 30)}},
         {QStringLiteral("MULTIPOLYGON((%1),(%2))")
              .arg(demoRectangle(585000, 4265000, 600000, 4290000), demoRectangle(605000, 4270000, 620000, 4285000)),
          {"Delta Islands", 102, 600.0, QDate(2020, 11, 2)}},
         {QStringLiteral("POLYGON(%1)").arg(demoRectangle(575000, 4295000, 645000, 4330000)),
          {"Lower Valley", 103, 2450.0, QDate(2021, 6, 30)}}},
        QDate(2021, 6, 30));

    // Canals: the main canal in two reaches (two parts), a lateral and a cross channel.
    if (error.isEmpty()) {
        // Runs only if every earlier write succeeded, so error keeps the first failure.
        error = writeDemoShapefile(
            folder + QStringLiteral("canals.shp"), wkbLineString,
            {{"NAME", OFTString, 40, 0}, {"LENGTH_KM", OFTReal, 10, 2}, {"CAPACITY", OFTInteger, 8, 0}},
            {{"MULTILINESTRING((590000 4400000,595000 4360000,600000 4330000),(601000 4328000,606000 4290000))",
              {"Main Canal", 112.84, 2100}},
             {"LINESTRING(595000 4360000,620000 4355000,635000 4340000)", {"West Lateral", 46.12, 450}},
             {"LINESTRING(606000 4290000,612000 4278000)", {"Cross Channel", 13.42, 800}}},
            QDate(2019, 1, 2));
    }

    // The aqueduct along the valley's eastern edge.
    if (error.isEmpty()) {
        error = writeDemoShapefile(
            folder + QStringLiteral("aqueduct.shp"), wkbLineString,
            {{"NAME", OFTString, 40, 0}, {"LENGTH_KM", OFTReal, 10, 2}},
            {{"LINESTRING(640000 4400000,642000 4340000,638000 4280000)", {"Eastside Aqueduct", 120.21}}},
            QDate(2022, 4, 1));
    }

    // Monitoring sites scattered over the valley.
    if (error.isEmpty()) {
        // Each site draws x, y and then depth, in that order, so reordering these draws moves
        // every site.
        DemoRandom random(kShapefileSeed);
        QList<DemoShapeFeature> sites;
        for (int i = 1; i <= 12; ++i) {
            // Coordinates are rounded to whole metres within the easting and northing range of the
            // valley.
            const double x = qRound(random.uniform(580000.0, 640000.0));
            const double y = qRound(random.uniform(4270000.0, 4400000.0));
            // Depth is kept to one decimal: 123.46 → 1234.6 → 1235 → 123.5.
            const double depth = qRound(random.uniform(40.0, 600.0) * 10) / 10.0;
            // 'f' with 0 decimals prints whole metres in fixed notation. SITE_ID is padded to
            // three digits, so site 7 becomes "MS-007".
            sites.append({QStringLiteral("POINT(%1 %2)").arg(x, 0, 'f', 0).arg(y, 0, 'f', 0),
                          {QStringLiteral("MS-%1").arg(i, 3, 10, QLatin1Char('0')),
                           QStringLiteral("Monitoring site %1").arg(i), depth}});
        }
        error = writeDemoShapefile(folder + QStringLiteral("sites.shp"), wkbPoint,
                                   {{"SITE_ID", OFTString, 12, 0}, {"NAME", OFTString, 40, 0},
                                    {"DEPTH_FT", OFTReal, 8, 1}},
                                   sites, QDate(2023, 12, 31));
    }
    // m_Error is set only on failure, and the result is true only when all four files were
    // written.
    if (!error.isEmpty())
        m_Error = error;
    return error.isEmpty();
}
