/*
 * Defines the virtual destructor of the lithology interval record.
 */
#include "layers/wells/ZLithology.h"

ZLithology::~ZLithology() = default;
