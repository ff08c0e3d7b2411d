/*
 * Defines the virtual destructor of the geophysical log sample record.
 */
#include "layers/wells/ZGeophysics.h"

ZGeophysics::~ZGeophysics() = default;
