/*
 * Opens the shapefile read-only with GDAL and copies its layer's name, field descriptions and
 * every feature into the public members, then closes it again. This happens only when the file
 * holds exactly one layer; opened stays false for a missing file or any other layer count.
 */
#include "support/ShapefileReadBack.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

ShapefileReadBack::ShapefileReadBack(const QString& path)
{
    GDALAllRegister();
    auto* dataset = static_cast<GDALDataset*>(
        GDALOpenEx(path.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr));
    if (!dataset)
        return;
    OGRLayer* layer = dataset->GetLayerCount() == 1 ? dataset->GetLayer(0) : nullptr;
    if (layer) {
        opened = true;
        layerName = QString::fromUtf8(layer->GetName());
        OGRFeatureDefn* definition = layer->GetLayerDefn();
        for (int i = 0; i < definition->GetFieldCount(); ++i) {
            OGRFieldDefn* field = definition->GetFieldDefn(i);
            m_FieldNames << QString::fromUtf8(field->GetNameRef());
            // For example "NAME String 40": the name, OGR's type name and the width.
            fields << QStringLiteral("%1 %2 %3")
                          .arg(m_FieldNames.last(), QString::fromUtf8(OGRFieldDefn::GetFieldTypeName(field->GetType())))
                          .arg(field->GetWidth());
        }
        layer->ResetReading();
        while (OGRFeature* feature = layer->GetNextFeature()) {
            const OGRGeometry* geometry = feature->GetGeometryRef();
            const auto* point = geometry && wkbFlatten(geometry->getGeometryType()) == wkbPoint
                ? static_cast<const OGRPoint*>(geometry) : nullptr;
            // A feature without point geometry gets a null point, which keeps points and values
            // aligned row for row.
            points << (point ? QPointF(point->getX(), point->getY()) : QPointF());
            QStringList row;
            for (int i = 0; i < definition->GetFieldCount(); ++i)
                row << QString::fromUtf8(feature->GetFieldAsString(i));
            values << row;
            OGRFeature::DestroyFeature(feature);
        }
    }
    GDALClose(dataset);
}

QString ShapefileReadBack::value(int row, const QString& field) const
{
    const int column = m_FieldNames.indexOf(field);
    // A row out of range also gives an empty string, through QList::value.
    return column < 0 ? QString() : values.value(row).value(column);
}
