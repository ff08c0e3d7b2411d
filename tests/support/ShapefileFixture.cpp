/*
 * Collects a shapefile's description through chained calls and writes it with OGR only in write.
 * The setters just append to parallel lists or set members. write registers the drivers, silences
 * OGR's messages and hands over to writeFiles, which creates the dataset, the layer, the fields in
 * the order they were added, every feature and, last, the deleted marks. Any failure stops the
 * writing at once and reports its reason through fail.
 */
#include "support/ShapefileFixture.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <cpl_error.h>
#include <cpl_string.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

namespace {

// Always answers false, so a failing step can end with return fail(...); error may be null when
// the caller wants no reason.
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// Sets one cell by the value's type. An invalid value leaves the cell unset, so it reads as blank.
// Int, double and date go through OGR's typed setters, and anything else is written as its text in
// UTF-8.
void setValue(OGRFeature& feature, int field, const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::UnknownType:
        break;
    case QMetaType::Int:
        feature.SetField(field, value.toInt());
        break;
    case QMetaType::Double:
        feature.SetField(field, value.toDouble());
        break;
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        feature.SetField(field, date.year(), date.month(), date.day());
        break;
    }
    default:
        feature.SetField(field, value.toString().toUtf8().constData());
    }
}

} // namespace

ShapefileFixture::ShapefileFixture(const QString& path, OGRwkbGeometryType geometryType)
    : m_Path(path), m_GeometryType(geometryType)
{
}

ShapefileFixture& ShapefileFixture::field(const QString& name, OGRFieldType type, int width, int precision)
{
    m_FieldNames << name;
    m_FieldTypes << type;
    m_FieldWidths << width;
    m_FieldPrecisions << precision;
    return *this;
}

ShapefileFixture& ShapefileFixture::feature(const QString& wkt, const QVariantList& values)
{
    m_Wkts << wkt;
    m_Values << values;
    return *this;
}

ShapefileFixture& ShapefileFixture::deleted(int index)
{
    m_Deleted << index;
    return *this;
}

ShapefileFixture& ShapefileFixture::projection(int epsg)
{
    m_Epsg = epsg;
    return *this;
}

ShapefileFixture& ShapefileFixture::encoding(const QString& name)
{
    m_HasEncoding = true;
    m_Encoding = name;
    return *this;
}

bool ShapefileFixture::write(QString* error) const
{
    GDALAllRegister();
    // OGR's warnings (such as a number too large for its decimals) are the point of some fixtures.
    CPLPushErrorHandler(CPLQuietErrorHandler);
    // writeFiles returns early on any failure; keeping it separate lets the error handler be
    // popped here on every path.
    const bool written = writeFiles(error);
    CPLPopErrorHandler();
    return written;
}

bool ShapefileFixture::writeFiles(QString* error) const
{
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("ESRI Shapefile");
    if (!driver)
        return fail(error, QStringLiteral("no shapefile driver"));
    // Creates a vector dataset with no raster size, bands or data type. The unique pointer closes
    // it on every return, which flushes what was written.
    GDALDatasetUniquePtr dataset(driver->Create(QFile::encodeName(m_Path).constData(), 0, 0, 0, GDT_Unknown, nullptr));
    if (!dataset)
        return fail(error, QStringLiteral("cannot create ") + m_Path);
    OGRSpatialReference srs;
    if (m_Epsg != 0 && srs.importFromEPSG(m_Epsg) != OGRERR_NONE)
        return fail(error, QStringLiteral("unknown EPSG code %1").arg(m_Epsg));
    // Deleted rows stay in the files only without the repack on closing.
    char** options = CSLSetNameValue(nullptr, "AUTO_REPACK", "NO");
    if (m_HasEncoding)
        options = CSLSetNameValue(options, "ENCODING", m_Encoding.toUtf8().constData());
    // The layer is named after the file without its suffixes, e.g. "sites" for ".../sites.shp". A
    // spatial reference is passed only when an EPSG code was set.
    OGRLayer* layer = dataset->CreateLayer(QFileInfo(m_Path).completeBaseName().toUtf8().constData(),
                                           m_Epsg != 0 ? &srs : nullptr, m_GeometryType, options);
    CSLDestroy(options);
    if (!layer)
        return fail(error, QStringLiteral("cannot create the layer of ") + m_Path);
    for (int i = 0; i < m_FieldNames.size(); ++i) {
        OGRFieldDefn field(m_FieldNames.at(i).toUtf8().constData(), m_FieldTypes.at(i));
        field.SetWidth(m_FieldWidths.at(i));
        field.SetPrecision(m_FieldPrecisions.at(i));
        if (layer->CreateField(&field) != OGRERR_NONE)
            return fail(error, QStringLiteral("cannot create the field ") + m_FieldNames.at(i));
    }
    for (int i = 0; i < m_Wkts.size(); ++i) {
        OGRFeatureUniquePtr feature(OGRFeature::CreateFeature(layer->GetLayerDefn()));
        // An empty WKT leaves the feature without geometry. SetGeometryDirectly hands ownership of
        // the parsed geometry to the feature.
        if (!m_Wkts.at(i).isEmpty()) {
            OGRGeometry* geometry = nullptr;
            if (OGRGeometryFactory::createFromWkt(m_Wkts.at(i).toLatin1().constData(), nullptr, &geometry)
                != OGRERR_NONE)
                return fail(error, QStringLiteral("bad WKT ") + m_Wkts.at(i));
            feature->SetGeometryDirectly(geometry);
        }
        const QVariantList& values = m_Values.at(i);
        // Values go to fields by position: the first value into the first field added.
        for (int f = 0; f < values.size(); ++f)
            setValue(*feature, f, values.at(f));
        if (layer->CreateFeature(feature.get()) != OGRERR_NONE)
            return fail(error, QStringLiteral("cannot write feature %1").arg(i));
    }
    // Rows are deleted only after every feature is written, by the feature id OGR assigned, so an
    // index can name any written feature.
    for (int index : m_Deleted) {
        if (layer->DeleteFeature(index) != OGRERR_NONE)
            return fail(error, QStringLiteral("cannot delete feature %1").arg(index));
    }
    return true;
}
