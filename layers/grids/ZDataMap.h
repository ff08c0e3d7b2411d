#pragma once

#include "framework/ZObjectData.h"

// The data object of a map in a "Scatter Maps" folder (the project's data maps and the Water
// Quality Portal's): the open states of the General, Symbol and Time Span sections that its
// setting and property tables share. Each family stores them in its own stream.
class ZDataMap : public ZObjectData
{
public:
    bool m_GeneralExpanded = true;
    bool m_TimeSpanExpanded = true;
    bool m_SymbolExpanded = true;
};
