// The growing bounding box of a layer's sites and the flight to it.
#include "framework/SiteExtent.h"

#include "framework/XObjectItem.h"

#include <algorithm>

void SiteExtent::add(double x, double y)
{
    // The first point sets both min and max, so the all-zero initial bounds never pull the box
    // toward the origin.
    if (m_Empty) {
        m_Bounds[0] = m_Bounds[1] = x;
        m_Bounds[2] = m_Bounds[3] = y;
        m_Empty = false;
        return;
    }
    m_Bounds[0] = std::min(m_Bounds[0], x);
    m_Bounds[1] = std::max(m_Bounds[1], x);
    m_Bounds[2] = std::min(m_Bounds[2], y);
    m_Bounds[3] = std::max(m_Bounds[3], y);
}

bool SiteExtent::copyTo(double extent[4]) const
{
    // The bounds are copied even when empty, so the caller gets zeros along with false.
    std::copy(m_Bounds, m_Bounds + 4, extent);
    return !m_Empty;
}

bool SiteExtent::flyTo() const
{
    if (m_Empty)
        return false;
    XObjectItem::flyToSiteExtent(m_Bounds);
    return true;
}
