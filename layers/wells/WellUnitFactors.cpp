/*
 * Looks up the well's length and volume unit ids in UnitFactor, passing its optional result
 * through unchanged.
 */
#include "layers/wells/WellUnitFactors.h"

#include "app/UnitFactor.h"
#include "service/WellData.h"

std::optional<double> wellLengthUnitFactor(const WellData& well)
{
    return UnitFactor::length(well.LengthUnitID);
}

std::optional<double> wellProductionUnitFactor(const WellData& well)
{
    return UnitFactor::volume(well.VolumeUnitID);
}
