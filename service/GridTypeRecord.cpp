/*
 * Out-of-line defaulted constructor and virtual destructor of the grid-type record.
 */
#include "service/GridTypeRecord.h"

GridTypeRecord::GridTypeRecord() = default;

GridTypeRecord::~GridTypeRecord() = default;
