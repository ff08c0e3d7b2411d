#pragma once

// The shape of one shapefile record. The base carries no data: it is the
// placeholder of a Null record and of a stored record whose geometry the
// project stream does not keep, so that every record has a shape. The kinds
// with geometry derive from it (ShapePoint, ShapeMultiPoint, ShapePoly,
// ShapeMultiPatch and their Z and M forms).
class ShapeGeometry
{
public:
    ShapeGeometry() = default;
    virtual ~ShapeGeometry();
};
