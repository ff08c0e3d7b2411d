#include "layers/wellcharts/WellUnitFactors.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "service/WellData.h"

namespace {

// The factor from the stored unit to the target of the user's unit system;
// the table is not read when no conversion is needed.
double unitFactor(int storedUnit, int usTarget, int metricTarget)
{
    if (!g_AppData || !g_AppData->m_UserData)
        return 1.0;
    const int unitSystem = g_AppData->m_UserData->m_UnitSystemID;
    int target;
    if (unitSystem == 1)
        target = usTarget;
    else if (unitSystem == 2)
        target = metricTarget;
    else
        return 1.0;
    if (storedUnit == target)
        return 1.0;
    return g_AppData->m_DBUnitConversionTable.getFactor(storedUnit, target);
}

} // namespace

double wellLengthUnitFactor(const WellData& well)
{
    return unitFactor(well.LengthUnitID, 85, 86);
}

double wellProductionUnitFactor(const WellData& well)
{
    return unitFactor(well.VolumeUnitID, 103, 99);
}
