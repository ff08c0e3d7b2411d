#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <ogr_core.h>

// Writes a small shapefile through OGR for a test: its fields, its features
// as WKT (an empty text for a feature without geometry) with their values
// in field order (int, double, text, date; an invalid value leaves the cell
// blank), rows marked deleted in the ".dbf", a ".prj" of an EPSG code and
// the table's encoding.
class ShapefileFixture
{
public:
    ShapefileFixture(const QString& path, OGRwkbGeometryType geometryType);

    ShapefileFixture& field(const QString& name, OGRFieldType type, int width, int precision = 0);
    ShapefileFixture& feature(const QString& wkt, const QVariantList& values = QVariantList());
    // The feature of that index stays in the files, marked deleted.
    ShapefileFixture& deleted(int index);
    ShapefileFixture& projection(int epsg);
    // The ENCODING layer option: "UTF-8" writes a ".cpg", "" leaves the code
    // page unnamed; by default OGR names ISO-8859-1.
    ShapefileFixture& encoding(const QString& name);

    // False, with the reason, when OGR refuses something.
    bool write(QString* error = nullptr) const;

private:
    bool writeFiles(QString* error) const;

    QString m_Path;
    OGRwkbGeometryType m_GeometryType;
    QStringList m_FieldNames;
    QList<OGRFieldType> m_FieldTypes;
    QList<int> m_FieldWidths;
    QList<int> m_FieldPrecisions;
    QStringList m_Wkts;
    QList<QVariantList> m_Values;
    QList<int> m_Deleted;
    int m_Epsg = 0;
    bool m_HasEncoding = false;
    QString m_Encoding;
};
