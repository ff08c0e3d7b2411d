#pragma once

// One sample of a geophysical log of a well on a cross-section baseline.
// Depth, distance and elevation are in the display length unit (-999 marks
// a missing value); the logged value is kept as stored.
class ZGeophysics
{
public:
    ZGeophysics() = default;
    ZGeophysics(const ZGeophysics&) = default;
    ZGeophysics& operator=(const ZGeophysics&) = default;
    virtual ~ZGeophysics();

    int m_WellSiteID = 0;
    double m_GeophysicalLogTypeID = 0.0;    // an integer id held as a double
    double m_Depth = -999.0;                // depth of the sample below ground
    double m_Value = -999.0;
    double m_Distance = -999.0;             // distance of the well along the baseline
    double m_GSElevation = -999.0;          // ground-surface elevation at the well
};
