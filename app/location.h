#pragma once

#include <QString>

// What a geocoder found: the coordinates as the service wrote them.
class location
{
public:
    virtual ~location() = default;

    QString m_Latitude;
    QString m_Longitude;
};
