#pragma once

#include <QString>

// One project the signed-in user may open, with its extent in map coordinates. The start extent is
// where the main window starts; a project read from the service has both extents equal.
class ZProject
{
public:
    ZProject();
    virtual ~ZProject();

    int m_ProjectID = 0;
    QString m_Name;
    int m_IsActive = 1;
    int m_ZoomSteps = 20;
    double m_XMin = 0.0;            // project extent
    double m_YMin = 0.0;
    double m_XMax = 0.0;
    double m_YMax = 0.0;
    double m_StartXMin = 0.0;       // start extent
    double m_StartYMin = 0.0;
    double m_StartXMax = 0.0;
    double m_StartYMax = 0.0;
    int m_CoordinateSystemID = 2;
};
