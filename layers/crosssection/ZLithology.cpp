/*
 * Defines ZLithology's destructor here, with default behaviour.
 */
#include "layers/crosssection/ZLithology.h"

ZLithology::~ZLithology() = default;
