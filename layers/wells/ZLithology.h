#pragma once

#include <QString>

// One lithology interval of a well on a cross-section baseline. Depths,
// distance and elevation are in the display length unit; -999 marks a
// missing value.
class ZLithology
{
public:
    ZLithology() = default;
    ZLithology(const ZLithology&) = default;
    ZLithology& operator=(const ZLithology&) = default;
    virtual ~ZLithology();

    QString m_WellID;                   // well id as the query returned it
    int m_WellSiteLithologyID = 0;
    int m_WellSiteID = 0;
    int m_LithologyID = 0;
    double m_DepthFrom = -999.0;        // top of the interval below ground
    double m_DepthTo = -999.0;          // bottom of the interval below ground
    double m_Distance = -999.0;         // distance of the well along the baseline
    double m_GSElevation = -999.0;      // ground-surface elevation at the well
    QString m_Code;
    QString m_Description;
};
