/*
 * The rotated label anchor's out-of-line virtual destructor.
 */
#include "app/ZPoint4D.h"

ZPoint4D::~ZPoint4D() = default;
