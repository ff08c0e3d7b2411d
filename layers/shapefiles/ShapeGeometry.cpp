// The placeholder shape of records without geometry.
#include "layers/shapefiles/ShapeGeometry.h"

ShapeGeometry::~ShapeGeometry() = default;
