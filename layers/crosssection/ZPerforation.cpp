/*
 * Defines ZPerforation's destructor here, with default behaviour.
 */
#include "layers/crosssection/ZPerforation.h"

ZPerforation::~ZPerforation() = default;
