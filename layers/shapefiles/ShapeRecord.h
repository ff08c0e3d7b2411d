#pragma once

#include "layers/shapefiles/ShapeGeometry.h"

#include <memory>

class ShapeMultiPatch;
class ShapeMultiPoint;
class ShapePoint;
class ShapePoly;

// One record of a shapefile: its number (1-based), its content length in
// 16-bit words, its shape type and its shape, which it owns. Every record
// has a shape; a Null record's is the empty placeholder.
class ShapeRecord
{
public:
    // Shape types of the ".shp" format.
    enum Type : int {
        Null = 0,
        Point = 1,
        PolyLine = 3,
        Polygon = 5,
        MultiPoint = 8,
        PointZ = 11,
        PolyLineZ = 13,
        PolygonZ = 15,
        MultiPointZ = 18,
        PointM = 21,
        PolyLineM = 23,
        PolygonM = 25,
        MultiPointM = 28,
        MultiPatch = 31
    };

    ShapeRecord();
    ~ShapeRecord();
    ShapeRecord(const ShapeRecord&) = delete;
    ShapeRecord& operator=(const ShapeRecord&) = delete;

    static bool isPointType(int type) { return type == Point || type == PointZ || type == PointM; }
    static bool isPolyLineType(int type) { return type == PolyLine || type == PolyLineZ || type == PolyLineM; }
    static bool isPolygonType(int type) { return type == Polygon || type == PolygonZ || type == PolygonM; }
    static bool isPolyType(int type) { return isPolyLineType(type) || isPolygonType(type); }
    static bool isMultiPointType(int type) { return type == MultiPoint || type == MultiPointZ || type == MultiPointM; }
    // Whether the shapefile format knows the type.
    static bool isKnownType(int type);

    // The shape as its kind; null when it is of another kind (a Null
    // record's placeholder is of none).
    ShapePoint* point() const;
    ShapePoly* poly() const;
    ShapeMultiPoint* multiPoint() const;
    ShapeMultiPatch* multiPatch() const;

    int m_RecordNumber = 0;
    int m_ContentLength = 2;    // a Null record: the shape type alone
    int m_ShapeType = Null;
    std::unique_ptr<ShapeGeometry> m_Shape;
};
