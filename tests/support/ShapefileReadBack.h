#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

// A shapefile written by the program, read back with OGR for a test: its one layer's name, its
// fields as "<name> <type name> <width>", and per feature the point (for point layers) and the
// field values as OGR's texts.
class ShapefileReadBack
{
public:
    explicit ShapefileReadBack(const QString& path);

    bool opened = false;
    QString layerName;
    QStringList fields;
    QList<QPointF> points;
    QList<QStringList> values;

    // The value of a named field of feature row; empty when there is no such field.
    QString value(int row, const QString& field) const;

private:
    QStringList m_FieldNames;
};
