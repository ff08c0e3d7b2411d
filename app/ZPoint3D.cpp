/*
 * The three-coordinate point's out-of-line virtual destructor.
 */
#include "app/ZPoint3D.h"

ZPoint3D::~ZPoint3D() = default;
