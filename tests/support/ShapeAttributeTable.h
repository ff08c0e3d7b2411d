#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

class ZShapeData;

// Gives a shapefile layer an attribute table without files, for the tests of
// its symbology: fields of the names and dBase letters, records of the
// columns' texts.
class ShapeAttributeTable
{
public:
    ShapeAttributeTable() = delete;

    // One letter per field in types ("N" where types is shorter); every
    // column as long as the first.
    static void fill(ZShapeData& data, const QStringList& names, const QList<QStringList>& columns,
                     const QByteArray& types = QByteArray());
};
