#pragma once

#include <QString>

// How the tables and exports of the site layers write a coordinate in decimal degrees.
class CoordinateText
{
public:
    // Rounded to six decimals and written with six ("-117.250000").
    static QString degrees(double value);
};
