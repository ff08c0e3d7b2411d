#pragma once

#include <optional>

class WellData;

// Multipliers from a well's own units into the signed-in user's unit system:
// unit system 1 shows feet (85) and acre-feet (103), unit system 2 metres (86)
// and cubic metres (99); any other system leaves values as stored (1.0).
// A unit pair missing from the conversion table gives no factor (UnitFactor).
std::optional<double> wellLengthUnitFactor(const WellData& well);
std::optional<double> wellProductionUnitFactor(const WellData& well);
