/*
 * Gives ZPoint3D an out-of-line defaulted destructor and nothing else.
 */
#include "framework/ZPoint3D.h"

ZPoint3D::~ZPoint3D() = default;
