/*
 * Defines ZVertex2D's destructor here, with default behaviour.
 */
#include "layers/crosssection/ZVertex2D.h"

ZVertex2D::~ZVertex2D() = default;
