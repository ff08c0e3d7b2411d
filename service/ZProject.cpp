/*
 * Defines ZProject's defaulted constructor and virtual destructor out of line.
 */
#include "service/ZProject.h"

ZProject::ZProject() = default;

ZProject::~ZProject() = default;
