/*
 * Defines ZReferenceFile's defaulted virtual destructor out of line.
 */
#include "service/ZReferenceFile.h"

ZReferenceFile::~ZReferenceFile() = default;
