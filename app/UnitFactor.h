#pragma once

#include <QString>

#include <optional>

// The factors by which stored values are shown in other units: one rule for every table, chart,
// export and map. A unit to itself needs no factor (1); any other pair takes the project's
// unit-conversion table, and a pair the table lacks has no factor at all, so that callers leave the
// value out rather than show it negated (the table answers -1) or unconverted under another label.
class UnitFactor
{
public:
    UnitFactor() = delete;

    // The mark of a measured value that is missing (a well's unknown elevation, a day of
    // equipment malfunction); series that name a mark of their own pass it to convert.
    static constexpr double NoData = -999999.0;

    // Unit ids the well series are stored and shown in.
    enum Unit : int { Feet = 85, Metres = 86, CubicMetres = 99, AcreFeet = 103 };
    // Unit ids of flow rates: stream flow is shown in cfs, effluent and water supply in MGD, both in
    // cubic metres per second under unit system 2.
    enum FlowUnit : int { CubicFeetPerSecond = 16, MillionGallonsPerDay = 19, CubicMetresPerSecond = 81 };

    // From one unit to another: 1 for the same unit (the table is not read), the table's factor for
    // a pair it holds, none for a pair it lacks or holds without a positive factor, and none for
    // different units when there is no application state.
    static std::optional<double> between(int fromUnitID, int toUnitID);
    // From a stored unit into the signed-in user's unit system: to usUnitID under unit system 1, to
    // metricUnitID under unit system 2; any other unit system shows values as stored (1).
    static std::optional<double> toUserUnits(int storedUnitID, int usUnitID, int metricUnitID);
    // Lengths and elevations (feet or metres) and production volumes (acre-feet or cubic metres).
    static std::optional<double> length(int storedUnitID);
    static std::optional<double> volume(int storedUnitID);
    // Flow rates of flow type 1 (stream flow) or 2 (effluent and water supply).
    static std::optional<double> flowRate(int storedUnitID, int flowType);
    // The display text of that flow type's unit in the user's unit system: "[cfs]", "[MGD]" or
    // "[m^3/sec]".
    static QString flowRateLabel(int flowType);
    // A stored value in the user's unit: the value times the factor, none without a factor. The
    // no-data mark is never converted: it stays the mark as stored, so that every table and export
    // still shows it as no data rather than as a plausible number.
    static std::optional<double> convert(double value, std::optional<double> factor, double noData = NoData);
};
