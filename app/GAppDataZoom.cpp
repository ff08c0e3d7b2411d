#include "app/GAppData.h"

#include <algorithm>

double GAppData::pointZoomScale() const
{
    // A side whose size per scale is not known yet counts as 1.
    const double a = m_ViewWidthPerScale != 0.0 ? 1000.0 / m_ViewWidthPerScale : 1.0;
    const double b = m_ViewHeightPerScale != 0.0 ? 1000.0 / m_ViewHeightPerScale : 1.0;
    return 1.1 * std::max(a, b);
}
