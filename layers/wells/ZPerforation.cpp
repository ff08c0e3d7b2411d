/*
 * Defines the virtual destructor of the perforated casing interval record.
 */
#include "layers/wells/ZPerforation.h"

ZPerforation::~ZPerforation() = default;
