/*
 * Defines ZGeophysics's destructor here, with default behaviour.
 */
#include "layers/crosssection/ZGeophysics.h"

ZGeophysics::~ZGeophysics() = default;
