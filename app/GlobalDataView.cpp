/*
 * Defines the interface's virtual destructor out of line, with the default body.
 */
#include "app/GlobalDataView.h"

GlobalDataView::~GlobalDataView() = default;
