// One shapefile record and the kinds of its shape.
#include "layers/shapefiles/ShapeRecord.h"

#include "layers/shapefiles/ShapeMultiPatch.h"
#include "layers/shapefiles/ShapeMultiPoint.h"
#include "layers/shapefiles/ShapePoint.h"
#include "layers/shapefiles/ShapePoly.h"

// Every record starts with the empty placeholder, so m_Shape is set from construction on.
ShapeRecord::ShapeRecord()
    : m_Shape(std::make_unique<ShapeGeometry>())
{
}

ShapeRecord::~ShapeRecord() = default;

bool ShapeRecord::isKnownType(int type)
{
    // True for each of the fourteen values of Type and for no other integer.
    return type == Null || isPointType(type) || isPolyType(type) || isMultiPointType(type) || type == MultiPatch;
}

ShapePoint* ShapeRecord::point() const
{
    // The casts follow inheritance: point() also yields PointZ and PointM shapes, poly() their Z
    // and M forms, and multiPoint() likewise.
    return dynamic_cast<ShapePoint*>(m_Shape.get());
}

ShapePoly* ShapeRecord::poly() const
{
    return dynamic_cast<ShapePoly*>(m_Shape.get());
}

ShapeMultiPoint* ShapeRecord::multiPoint() const
{
    return dynamic_cast<ShapeMultiPoint*>(m_Shape.get());
}

ShapeMultiPatch* ShapeRecord::multiPatch() const
{
    return dynamic_cast<ShapeMultiPatch*>(m_Shape.get());
}
