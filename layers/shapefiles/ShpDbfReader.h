#pragma once

#include "layers/shapefiles/DbfField.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <vector>

class ShapeGeometry;
class ShapeRecord;
class ShapefileSource;

// Reads a shapefile's records and attribute table through OGR. It knows
// nothing of map coordinates or of the layer: coordinates and cells come as
// the files hold them.
//
// Records follow the feature ids (the order of the ".shp"), one per record
// of the file: a feature without geometry, and one whose ".dbf" row is
// marked deleted, is a Null record, so record i stays row i of the table.
// Part starts are made from the parts OGR reads, never taken from the file.
class ShpDbfReader
{
public:
    ShpDbfReader() = delete;

    // The shape type of a ".shp" header; false when the file has no
    // 100-byte header beginning with the file code 9994.
    static bool readShapeType(const QString& shpPath, int* shapeType);

    // The file's shape type and its records, appended to records. False, and
    // nothing changed, for a file that is no shapefile or that OGR cannot
    // open.
    static bool readShapes(const ShapefileSource& source, int* shapeType,
                           std::vector<std::unique_ptr<ShapeRecord>>* records);

    // The fields of the table and the cells of its first recordCount rows,
    // row after row, appended to fields and cells: numbers as the shortest text of their value, dates as
    // "YYYYMMDD", other cells as OGR decodes them (from the ".cpg" or the
    // table's code page, else UTF-8), untrimmed. A blank or unreadable cell,
    // a deleted row and a row past the table's end give empty texts. False,
    // and nothing changed, when the table cannot be opened.
    static bool readTable(const ShapefileSource& source, int recordCount, QVector<DbfField>* fields,
                          QStringList* cells);

    // The content length in 16-bit words that the ".shp" format gives a
    // record with that shape.
    static int contentLength(const ShapeGeometry& shape);
};
