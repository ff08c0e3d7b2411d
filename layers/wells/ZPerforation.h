#pragma once

// One perforated casing interval of a well on a cross-section baseline.
// Depths, distance and elevation are in the display length unit; -999
// marks a missing value.
class ZPerforation
{
public:
    ZPerforation() = default;
    ZPerforation(const ZPerforation&) = default;
    ZPerforation& operator=(const ZPerforation&) = default;
    virtual ~ZPerforation();

    int m_WellSiteID = 0;
    int m_WellID = 0;
    double m_DepthTop = -999.0;         // top of the interval below ground
    double m_DepthBottom = -999.0;      // bottom of the interval below ground
    double m_Distance = -999.0;         // distance of the well along the baseline
    double m_GSElevation = -999.0;      // ground-surface elevation at the well
};
