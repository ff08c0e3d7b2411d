/*
 * Defines the push pin's virtual destructor out of line.
 */
#include "canvas/ZSinglePushPinData.h"

ZSinglePushPinData::~ZSinglePushPinData() = default;
