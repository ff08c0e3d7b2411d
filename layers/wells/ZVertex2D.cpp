/*
 * Gives ZVertex2D its virtual destructor, defaulted, out of line.
 */
#include "layers/wells/ZVertex2D.h"

ZVertex2D::~ZVertex2D() = default;
