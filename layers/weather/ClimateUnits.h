#pragma once

#include <QString>

#include <optional>

// The units in which climate values are shown: the kind of a data type's unit (length, speed or
// temperature), its label in the signed-in user's unit system, and the conversion from the unit the
// server delivers into the one shown. The climate chart, data table and exports all follow it.
class ClimateUnits
{
public:
    ClimateUnits() = delete;

    enum Kind : int { Length, Speed, Temperature };
    // Target and source unit ids of the conversions.
    enum Unit : int {
        Celsius = 9, Fahrenheit = 10, Inches = 93, Millimetres = 105, Kelvin = 106, MilesPerHour = 304,
        MetresPerSecond = 306
    };

    // value' = (value + a) * f + c; the neutral conversion leaves a value as it is.
    struct Conversion
    {
        double a = 0.0;
        double f = 1.0;
        double c = 0.0;
        double apply(double value) const { return (value + a) * f + c; }
    };

    // Length when the id is in the application's length-unit list, else speed when it is in the
    // speed-unit list, else temperature.
    static Kind kind(int unitID);
    // "in"/"mm", "mph"/"m/s", "°F"/"°C" for unit systems 1 and 2; empty for any other.
    static QString label(int unitID);
    // The conversion into the user's unit system (any system but 2 counts as US customary). None
    // for a length or speed whose pair the unit-conversion table lacks: such values are not shown.
    static std::optional<Conversion> conversion(int unitID);
};
